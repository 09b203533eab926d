#include "plain_text_export.h"

#include <gtest/gtest.h>

#include <string>

#include "rich_text.h"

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

}  // namespace
}  // namespace tagwright::testing
