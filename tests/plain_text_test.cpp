// SPDX-License-Identifier: MIT
#include "formats/plain/plain_text.h"

#include <gtest/gtest.h>

#include <string>

#include "fuzz/run_recorder.h"
#include "text/text_codec.h"

using namespace tagwright;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string expectedText;  // breaks as CR LF
};

class PlainTextDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PlainTextDecoding, GivesTextAndBreaks) {
    RunRecorder recorder;
    ReadPlainText(GetParam().bytes, recorder);
    EXPECT_EQ(recorder.joinedText(), GetParam().expectedText);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTextDecoding,
    ::testing::Values(
        DecodeCase{"Empty", "", u""},
        DecodeCase{"LoneLf", "one\ntwo\nthree", u"one\r\ntwo\r\nthree"},
        DecodeCase{"LoneCr", "one\rtwo", u"one\r\ntwo"},
        DecodeCase{"CrLfIsOneBreak", "one\r\ntwo", u"one\r\ntwo"},
        DecodeCase{"LfCrIsTwoBreaks", "one\n\rtwo", u"one\r\n\r\ntwo"},
        DecodeCase{"OnlyBreaks", "\r\n\n\r", u"\r\n\r\n\r\n"},
        DecodeCase{"TrailingBreak", "end\n", u"end\r\n"},
        DecodeCase{"LeadingBomDropped", "\xEF\xBB\xBFtext", u"text"},
        DecodeCase{"LaterBomKept", "a\xEF\xBB\xBF", u"a\uFEFF"},
        DecodeCase{"Utf8WithNonBmp", "caf\xC3\xA9 \xF0\x9F\x98\x80", u"caf\u00E9 \U0001F600"},
        DecodeCase{"InvalidUtf8IsCp1252", "caf\xE9 \x80 \x93q\x94", u"caf\u00E9 \u20AC \u201Cq\u201D"},
        DecodeCase{"BomKeptInCp1252", "\xEF\xBB\xBF\xE9", u"\u00EF\u00BB\u00BF\u00E9"},
        DecodeCase{"NulKeptAsCharacter", "a\0b\0\n"s, u"a\0b\0\r\n"s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainText, EveryRunAndBreakTakesTheGivenFormat) {
    CharFormat format;
    format.family = "Courier New";
    format.heightTwips = 230;
    format.italic = true;
    RunRecorder recorder;
    ReadPlainText("a\r\n\nb", recorder, format);
    ASSERT_EQ(recorder.runs.size(), 4u);
    for (const auto& run : recorder.runs) {
        EXPECT_EQ(run.format, format);
    }
}

// A line longer than one decoding piece reaches the sink in pieces; a cut inside a two-byte
// sequence would turn it into two replacement characters.
TEST(PlainText, LongLineKeepsMultiByteCharactersWhole) {
    std::string bytes = "a";
    for (int i = 0; i < 700'000; ++i) {
        bytes += "\xC3\xA9";
    }
    RunRecorder recorder;
    ReadPlainText(bytes, recorder);
    EXPECT_EQ(recorder.joinedText(), Utf8ToUtf16(bytes));
}

}  // namespace
