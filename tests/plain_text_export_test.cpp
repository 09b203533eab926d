// SPDX-License-Identifier: MIT
#include "formats/plain/plain_text_export.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/rich_text.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

struct ExportCase {
    const char* name;
    std::u16string text;
    std::string expected;
};

const ExportCase kCases[] = {
    {"Empty", u"", ""},
    {"CrLfBecomesLf", u"a\r\nb\r\n", "a\nb\n"},
    {"LoneCrAndLoneLfStay", u"a\rb\nc\n\rd", "a\rb\nc\n\rd"},
    {"TwoByteAndThreeByte", u"\u00E7a\u20AC", "\xC3\xA7" "a" "\xE2\x82\xAC"},
    {"SurrogatePair", u"x\U0001F600y", "x\xF0\x9F\x98\x80y"},
    {"LoneSurrogatesBecomeReplacement", {char16_t{0xD800}, u'a', char16_t{0xDC00}}, "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD"},
    {"HighSurrogateBeforeBreak", {char16_t{0xD83D}, u'\r', u'\n'}, "\xEF\xBF\xBD\n"},
};

// The text is stored around a gap that edits move: every gap position, a CR LF or a
// surrogate pair split by it included, must export the same.
TEST(PlainTextExportTest, SameWhereverTheStoredTextIsSplit) {
    for (const ExportCase& c : kCases) {
        for (std::size_t gap = 0; gap <= c.text.size(); ++gap) {
            SCOPED_TRACE(std::string(c.name) + ", gap at " + std::to_string(gap));
            RichText document;
            document.text(c.text, CharFormat{});
            document.SetSelStart(static_cast<std::int32_t>(gap));
            document.InsertText(u"");
            ASSERT_EQ(document.textPieces().first.size(), gap);
            EXPECT_EQ(PlainTextExport(document), c.expected);
        }
    }
}

// The obvious encoding: every CR LF to LF, then UTF-8 with lone surrogates as U+FFFD.
std::string naiveExport(std::u16string text) {
    for (std::size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at)) {
        text.erase(at, 1);
    }
    return Utf16ToUtf8(text);
}

// Long texts take the block-wise paths and cross the boundaries of the pieces handed out;
// the units are drawn so that breaks, pairs and lone surrogates fall everywhere.
TEST(PlainTextExportTest, LongTextsMatchTheNaiveEncodingWholeAndInPieces) {
    const char16_t alphabet[] = {u'a', u'Z', u' ', u'\r', u'\n', 0x00E9, 0x20AC, 0xD83D, 0xDE00};
    std::mt19937 random(2026);
    for (int round = 0; round < 40; ++round) {
        std::u16string text(std::uniform_int_distribution<std::size_t>(0, 90000)(random), u'x');
        const int runLength = 1 + round % 7;  // long ASCII stretches in some rounds, mixed in others
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool ascii = (i / runLength) % 3 != 0;
            text[i] = alphabet[std::uniform_int_distribution<int>(0, ascii ? 2 : 8)(random)];
        }
        RichText document;
        document.text(text, CharFormat{});
        document.SetSelStart(std::uniform_int_distribution<std::int32_t>(0, static_cast<std::int32_t>(text.size()))(random));
        document.InsertText(u"");
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(text.size()) + " units");

        const std::string expected = naiveExport(text);
        ASSERT_EQ(PlainTextExport(document), expected);
        std::string pieces;
        WritePlainTextExport(document, [&pieces](std::string_view piece) { pieces += piece; });
        ASSERT_EQ(pieces, expected);
    }
}

}  // namespace
}  // namespace tagwright::testing
