// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/rtf/rtf_reader.h"
#include "fuzz/run_recorder.h"
#include "text/text_codec.h"

using namespace tagwright;

// Readable failures: the text as UTF-8 and the format in brief.
void PrintTo(const RunRecorder::Run& run, std::ostream* out) {
    const CharFormat& f = run.format;
    *out << (run.isBreak ? "break" : "\"" + Utf16ToUtf8(run.text) + "\"") << " {" << f.family << ", "
         << f.heightTwips << "tw, style " << int(f.style()) << ", " << (f.foreground.automatic ? "auto" : std::to_string(f.foreground.rgb))
         << "}";
}

namespace {

CharFormat Format(TFontStyles style = 0, std::int32_t twips = 160, std::optional<std::uint32_t> rgb = {},
                  std::string family = "MS Sans Serif") {
    CharFormat format;
    format.family = std::move(family);
    format.heightTwips = twips;
    format.bold = style & fsBold;
    format.italic = style & fsItalic;
    format.underline = style & fsUnderline;
    format.strikeout = style & fsStrikeOut;
    format.foreground = rgb ? tagwright::Color::Rgb(*rgb) : tagwright::Color::Automatic();
    return format;
}

CharFormat OnBackground(std::uint32_t background, std::optional<std::uint32_t> rgb = {}) {
    CharFormat format = Format(0, 160, rgb);
    format.background = tagwright::Color::Rgb(background);
    return format;
}

// A document as the runs it is made of; a break is a run whose text is u"\r\n".
using Runs = std::vector<RunRecorder::Run>;

RunRecorder::Run Text(std::u16string text, const CharFormat& format = Format()) { return {false, text, format}; }
RunRecorder::Run Break(const CharFormat& format = Format()) { return {true, u"\r\n", format}; }

void Feed(const Runs& runs, RunSink& sink) {
    for (const auto& run : runs) {
        if (run.isBreak) {
            sink.paragraphBreak(run.format);
        } else {
            sink.text(run.text, run.format);
        }
    }
}

std::string Write(const Runs& runs) {
    RtfWriter writer;
    Feed(runs, writer);
    return writer.finish();
}

struct RoundTripCase {
    const char* name;
    Runs runs;
};

class RtfWriterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfWriterRoundTrip, ReadsBackToTheSameTextAndFormats) {
    RunRecorder expected;
    Feed(GetParam().runs, expected);
    RunRecorder actual;
    ReadRtf(Write(GetParam().runs), actual);
    EXPECT_EQ(actual.joinedText(), expected.joinedText());
    EXPECT_EQ(actual.runs, expected.runs);
}

Runs EveryStyleSet() {
    Runs runs;
    for (int style = 0; style < 16; ++style) {
        runs.push_back(Text(u"s" + std::u16string(1, static_cast<char16_t>(u'a' + style)), Format(style)));
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfWriterRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", {}},
        RoundTripCase{"CodePage1252", {Text(u"caf\u00E9 \u20AC \u201Cq\u201D \u0178 \u00BD \u00A0\u00FF \u0160")}},
        RoundTripCase{"NonLatin",
                      {Text(u"\u041F\u0440\u0438\u0432\u0435\u0442 \u03B1\u03B2\u03B3 \u6F22\u5B57 "
                            u"\u0645\u0631\u062D\u0628\u0627 \u05E9\u05DC\u05D5\u05DD \u0151\u0141",
                            Format(fsBold))}},
        // Each script's text in a format of its own: the complex, East Asian and Latin words must
        // all be written for each run.
        RoundTripCase{"ScriptsInFormatsOfTheirOwn",
                      {Text(u"\u05E9\u05DC\u05D5\u05DD 12", Format(fsItalic, 280, {}, "David")),
                       Text(u"\u6F22\u5B57 a", Format(fsBold, 200, 0x0000FF, "MS Mincho")),
                       Text(u"\u0645\u0631 b", Format(fsBold | fsUnderline, 240, {}, "Arial")),
                       Text(u"\u05D0 \u6F22 c", Format(0, 180, {}, "David"))}},
        RoundTripCase{"NonBmp", {Text(u"a\U0001F600b \U0001D11E"), Text(u"\U00020000", Format(fsItalic))}},
        RoundTripCase{"EmptyParagraphs",
                      {Break(Format(fsBold)), Break(), Text(u"x"), Break(Format(fsItalic, 200)), Break()}},
        RoundTripCase{"BracesAndBackslashes", {Text(u"\\ {braces} \\par \\'41 \\u65? }{ \\")}},
        RoundTripCase{"TextRightAfterControlWords",
                      {Text(u"a"), Text(u"1 2", Format(fsBold)), Text(u" space", Format(0, 240)),
                       Text(u"?x", Format(fsItalic))}},
        RoundTripCase{"TabAndControlCharacters", {Text(u"a\tb\t\u0001\u001F\u007F\u0081\u0085"), Text(std::u16string(u"\0x", 2))}},
        RoundTripCase{"EveryStyleSet", EveryStyleSet()},
        RoundTripCase{"AutomaticVersusBlack",
                      {Text(u"auto"), Text(u"black", Format(0, 160, 0x000000)), Text(u"auto"),
                       Text(u"red", Format(0, 160, 0x0000FF)), Text(u"black", Format(0, 160, 0x000000)),
                       Text(u"blue", Format(0, 160, 0xFF0000)), Break(Format(0, 160, 0x00FF00))}},
        RoundTripCase{"HalfPointSizes",
                      {Text(u"a", Format(0, 150)), Text(u"b", Format(0, 170)), Text(u"c", Format(0, 230)),
                       Text(u"d", Format(0, 20)), Text(u"e", Format(0, 1440))}},
        RoundTripCase{"FontFamilies",
                      {Text(u"a", Format(0, 160, {}, "Arial")), Text(u"b", Format(0, 160, {}, "Times New Roman")),
                       Text(u"c", Format(0, 160, {}, "Odd {Name} \\ Caf\xC3\xA9")),
                       Text(u"d", Format(0, 160, {}, "Arial"))}},
        // A name outside code page 1252 is written in the code page of its \fcharset, and
        // text in that font then takes \uN? for everything beyond ASCII.
        RoundTripCase{"NonLatinFontNames",
                      {Text(u"\u00E9\u6F22", Format(0, 160, {}, "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D")),
                       Text(u"\u00E9\u0416", Format(fsBold, 160, {}, "\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82"))}},
        // Highlighter colors and other backgrounds, one also the text's color, and their end.
        RoundTripCase{"Backgrounds",
                      {Text(u"none"), Text(u"yellow", OnBackground(0x00FFFF)), Text(u"navy", OnBackground(0x800000, 0xFFFFFF)),
                       Text(u"odd", OnBackground(0x123456, 0x123456)), Text(u"none"), Break(OnBackground(0xFFFFFF))}},
        RoundTripCase{"BreakTakesTheParagraphMarksFormat",
                      {Text(u"plain"), Break(Format(fsBold | fsUnderline, 280, 0x123456)), Text(u"plain")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Half points cannot hold every height: the writer cuts down to the half point below, which
// keeps the whole-point size that rules match on.
TEST(RtfWriter, HeightsBetweenHalfPointsKeepTheirWholePointSize) {
    struct Case {
        std::int32_t twips;
        std::int32_t readBack;
    };
    for (const Case c : {Case{159, 150}, Case{165, 160}, Case{239, 230}, Case{240, 240}, Case{251, 250}}) {
        RunRecorder actual;
        ReadRtf(Write({Text(u"x", Format(0, c.twips))}), actual);
        ASSERT_EQ(actual.runs.size(), 1u) << c.twips;
        EXPECT_EQ(actual.runs[0].format.heightTwips, c.readBack) << c.twips;
        EXPECT_EQ(actual.runs[0].format.points(), Format(0, c.twips).points()) << c.twips;
    }
}

// Every real document: what the reader makes of it, written and read again, is unchanged.
TEST(RtfWriter, RoundTripsEveryCorpusDocument) {
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TAGWRIGHT_CORPUS_DIR)) {
        if (entry.path().extension() != ".rtf") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        RunRecorder first;
        ReadRtf(bytes, first);
        RunRecorder second;
        ReadRtf(Write(first.runs), second);
        EXPECT_EQ(second.runs, WithoutReaderMarks(first.runs)) << entry.path().filename();
        ++documents;
    }
    EXPECT_GT(documents, 0) << "no corpus documents in " << TAGWRIGHT_CORPUS_DIR;
}

// A role says what text is to the document's structure, not how it looks: outside lists and
// tables, text of any role is written as the same text in the same format would be.
TEST(RtfWriter, RolesOutsideStructureWriteTheirTextAsItIs) {
    CharFormat label = Format(fsBold);
    label.role = TextRole::ListLabel;
    CharFormat separator = Format(fsBold);
    separator.role = TextRole::CellSeparator;
    EXPECT_EQ(Write({Text(u"1.\t", label), Text(u"a", Format(fsBold)), Text(u"\t", separator), Text(u"b", Format(fsBold))}),
              Write({Text(u"1.\ta\tb", Format(fsBold))}));
}

// Pins the exact bytes: the window and the command-line program must save identical files.
TEST(RtfWriter, WritesStandardRtfDeterministically) {
    const Runs runs = {Text(u"Hi "), Text(u"bold\u00E9\U0001F600\u03A9", Format(fsBold, 160, 0x0000FF)),
                       Break(Format(fsBold, 160, 0x0000FF)), Text(u"x{", Format(fsItalic, 150, {}, "Arial"))};
    EXPECT_EQ(Write(runs),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}{\\f1\\fnil\\fcharset0 Arial;}}\n"
              "{\\colortbl;\\red255\\green0\\blue0;}\n"
              "\\pard\\plain \\rtlch\\ab0\\ai0\\af0\\afs16\\ltrch\\b0\\i0\\fs16\\ul0\\strike0\\cf0"
              "\\hich\\af0\\dbch\\af0\\loch\\f0 Hi "
              "\\rtlch\\ab\\ltrch\\b\\cf1 bold\\'e9\\u-10179?\\u-8704?\\u937?\\par\n"
              "\\rtlch\\ab0\\ai\\af1\\afs15\\ltrch\\b0\\i\\fs15\\cf0\\hich\\af1\\dbch\\af1\\loch\\f1 x\\{}\n");
    EXPECT_EQ(Write(runs), Write(runs));
}

}  // namespace
