// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "formats/rtf/rtf_reader.h"
#include "formats/rtf/rtf_tokenizer.h"
#include "model/rich_text.h"
#include "support/rule_builder.h"
#include "support/run_collector.h"
#include "support/scan_harness.h"

namespace tagwright {
namespace {

using testing::RunCollector;

// One run as "[family twips flags #bbggrr]text", the family only when it is not the editor's
// default, the color only when explicit, the role ("label", "cell") when not body text, "link"
// for the document's link look; a paragraph break as "|".
std::string Describe(const RunCollector& collector) {
    std::string out;
    for (const auto& run : collector.runs) {
        if (run.isBreak) {
            out += "|";
            continue;
        }
        const CharFormat& f = run.format;
        out += "[";
        if (f.family != defaultCharFormat().family) out += f.family + " ";
        out += std::to_string(f.heightTwips);
        if (f.bold) out += " b";
        if (f.italic) out += " i";
        if (f.underline) out += " u";
        if (f.strikeout) out += " s";
        if (f.role == TextRole::ListLabel) out += " label";
        if (f.role == TextRole::CellSeparator) out += " cell";
        if (f.linkStyle) out += " link";
        if (!f.foreground.automatic) {
            char hex[16];
            std::snprintf(hex, sizeof hex, " #%06x", f.foreground.rgb);
            out += hex;
        }
        out += "]" + run.utf8();
    }
    return out;
}

RunCollector Read(const std::string& rtf) {
    RunCollector collector;
    ReadRtf(rtf, collector);
    return collector;
}

struct ReaderCase {
    const char* name;
    std::string rtf;
    std::string expected;
};

class RtfReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(RtfReaderCases, GivesExpectedRuns) {
    EXPECT_EQ(Describe(Read(GetParam().rtf)), GetParam().expected);
}

const std::string kColors = R"({\colortbl;\red0\green0\blue0;\red255\green0\blue0;\red0\green0\blue255;})";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RtfReaderCases,
    ::testing::Values(
        // WordPad: font table with \fcharset, \viewkind4\uc1, toggles with 0 forms.
        ReaderCase{"WordPadToggles",
                   R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Calibri;}}
{\*\generator Msftedit 5.41.21.2510;}\viewkind4\uc1\pard\f0\fs22 plain \b bold\b0  \i it\i0\par
}
)",
                   "[Calibri 220]plain [Calibri 220 b]bold[Calibri 220] [Calibri 220 i]it|"},
        ReaderCase{"GroupNestingRestoresState", R"({\rtf1 a{\b b{\i c}d}e})", "[240]a[240 b]b[240 b i]c[240 b]d[240]e"},
        ReaderCase{"PlainResetsCharacterFormat", R"({\rtf1 \b\i\ul\strike\fs40 x\plain y})", "[400 b i u s]x[240]y"},
        ReaderCase{"PardKeepsCharacterFormat", R"({\rtf1 \b x\par\pard y})", "[240 b]x|[240 b]y"},
        ReaderCase{"HalfPointSizesStayExact", R"({\rtf1 \fs21 a\fs b\fs23 c})", "[210]a[240]b[230]c"},
        ReaderCase{"UnderlineKindsAndOff", R"({\rtf1 \uldb a\ulnone b\ulwave c\ul0 d\ulth e\ul0 f})",
                   "[240 u]a[240]b[240 u]c[240]d[240 u]e[240]f"},
        ReaderCase{"StrikeAndDoubleStrike", R"({\rtf1 \strike a\strike0 b\striked1 c\striked0 d})",
                   "[240 s]a[240]b[240 s]c[240]d"},
        // \cf0, an empty first entry and an index past the table are automatic; black is explicit.
        ReaderCase{"ColorsAutoAndExplicit", "{\\rtf1" + kColors + R"(\cf0 a\cf1 b\cf2 c\cf3 d\cf9 e})",
                   "[240]a[240 #000000]b[240 #0000ff]c[240 #ff0000]d[240]e"},
        ReaderCase{"ColorIndexZeroIsAutomaticEvenWhenDefined",
                   R"({\rtf1{\colortbl\red255\green0\blue0;\red0\green255\blue0;}\cf0 a\cf1 b})", "[240]a[240 #00ff00]b"},
        ReaderCase{"UnicodeSkipsOneFallbackByDefault", R"({\rtf1 \u8364?x})", "[240]€x"},
        ReaderCase{"UnicodeSkipCountsHexBytes", R"({\rtf1\uc2 \u24180\'94\'4ex})", "[240]年x"},
        ReaderCase{"UnicodeSkipZero", R"({\rtf1\uc0 \u8364 x})", "[240]€x"},
        ReaderCase{"UnicodeSkipIsGroupState", R"({\rtf1 {\uc2 \u8364??}\u8364?x})", "[240]€€x"},
        ReaderCase{"UnicodeSkipStopsAtGroupEnd", R"({\rtf1 {\uc3 \u8364?}x})", "[240]€x"},
        ReaderCase{"NegativeUnicodeWraps", R"({\rtf1 \u-3913?})", "[240]\xEF\x82\xB7"},
        ReaderCase{"SurrogatePairFromTwoUnicodeWords", R"({\rtf1 \u-10187?\u-8904?})", "[240]𝔸"},
        // A format change between the halves: the pair takes its high half's format, whole.
        ReaderCase{"SurrogatePairTakesItsHighHalfsFormat",
                   R"({\rtf1 a\b\u-10187?\b0\u-8904?b{\i\u-10187?}\u-8904?{\v\u-10187?}\u-8904?c})",
                   "[240]a[240 b]𝔸[240]b[240 i]𝔸[240]c"},
        ReaderCase{"LoneSurrogateBecomesReplacement", R"({\rtf1 \u-10187?x\u-8904?})", "[240]\xEF\xBF\xBDx\xEF\xBF\xBD"},
        ReaderCase{"HexBytesUnderCp1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80\'96})", "[240]café €–"},
        ReaderCase{"HexBytesUnderCyrillicFontCharset",
                   R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'cf\'f0\'e8\f0 \'e9})",
                   "[Arial Cyr 240]При[Arial 240]é"},
        // Bytes in an ANSI font are Windows-1252 whatever \ansicpg says (Outlook writes such fonts
        // into cp950 documents); the font is the one the last \f named, for any script.
        ReaderCase{"AnsiCharsetFontIsCp1252",
                   R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset0 Times New Roman;}}{\f0 abc\'85}})",
                   "[Times New Roman 240]abc…"},
        ReaderCase{"BytesFollowTheLastFontWord",
                   R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Times;}{\f1\fcharset177 David;}}\f0 \'e0)"
                   R"({\ltrch\af0 \rtlch\f1 \'e0\'e1}{\rtlch\af1 \ltrch\f0 \'e0}})",
                   "[Times 240]à[David 240]אב[Times 240]à"},
        ReaderCase{"DocumentCodePage1251", R"({\rtf1\ansi\ansicpg1251 \'c4\'e0})", "[240]Да"},
        ReaderCase{"DoubleBytePairsCp936", R"({\rtf1\ansi\ansicpg936 \'c4\'e3\'ba\'c3})", "[240]你好"},
        ReaderCase{"DoubleByteLeadWithRawTrailCp932", R"({\rtf1\ansi\ansicpg932 \'83A\'82\'a0})", "[240]アあ"},
        ReaderCase{"MacRoman", R"({\rtf1\mac \'8e\'d2})", "[240]é“"},
        ReaderCase{"Utf8CodePage", R"({\rtf1\ansi\ansicpg65001 \'e2\'82\'ac})", "[240]€"},
        ReaderCase{"UnknownCodePageFallsBackTo1252", R"({\rtf1\ansi\ansicpg4242 \'e9})", "[240]é"},
        ReaderCase{"BrokenHexEscapeKeepsFollowingText", R"({\rtf1 a\'3?b})", "[240]a?b"},
        ReaderCase{"BinBytesNeverCountAsBraces", R"({\rtf1 a{\pict\bin3 }}{}b\bin2 }{c})", "[240]abc"},
        ReaderCase{"PictureSkipped", R"({\rtf1 a{\pict\pngblip\picw10 89504e470d0a}b})", "[240]ab"},
        ReaderCase{"UnknownStarredDestinationSkipped", R"({\rtf1 a{\*\foo hidden {\b more}}b})", "[240]ab"},
        ReaderCase{"UnknownWordIgnored", R"({\rtf1 a\foo b\bar12 c})", "[240]abc"},
        ReaderCase{"FieldResultShownInstructionSkipped",
                   R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt {\ul link}}} after})",
                   "[240 u]link[240] after"},
        // A cell ends with a tab unless it is the last of its row; a row ends its paragraph.
        ReaderCase{"TableCellsAsTabsRowsAsBreaks",
                   R"({\rtf1 \trowd\cellx1000\cellx2000 \pard\intbl a\cell b\cell\row \pard c})", "[240]a[240 cell]\t[240]b|[240]c"},
        ReaderCase{"HeadersFootersNotesInfoSkipped",
                   R"({\rtf1{\info{\title t}{\author a}}{\header hdr}{\footerl ftr}body{\footnote note}{\annotation c}})",
                   "[240]body"},
        ReaderCase{"BreakWords", R"({\rtf1 a\line b\par c\sect d\page e
f\
g})",
                   "[240]a|[240]b|[240]c|[240]d|[240]ef|[240]g"},
        ReaderCase{"HiddenTextNotShown", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "[240]abd"},
        ReaderCase{"SpecialCharacters", R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\~\_\tab\{\}\\})",
                   "[240]—–‘’“”•\xC2\xA0‑\t{}\\"},
        ReaderCase{"ParagraphAndCharacterStyles",
                   "{\\rtf1" + kColors +
                       R"({\stylesheet{\s0\fs20 Normal;}{\s1\b\fs32\cf3 heading 1;}{\*\cs10\additive\i Emphasis;}}
\pard\plain\s1 Head\par\pard\plain\s0 {\cs10 em} text})",
                   "[320 b #ff0000]Head|[200 i]em[200] text"},
        // A link look while the text keeps the style's color and underline, bold or not; the
        // writer's own color, another style, \plain and a style of no look end it.
        ReaderCase{"HyperlinkCharacterStyles",
                   "{\\rtf1" + kColors +
                       R"({\stylesheet{\*\cs15\ul\cf3 Hyperlink;}{\*\cs16\additive\ul\cf2 FollowedHyperlink ;}{\*\cs17\i Hyperlink;}}
{\cs15\ul\cf3 a}{\cs15\ul\cf3\b b}{\cs15\ul\cf2 c}{\cs16 d}{\cs16\cs17 e}{\cs15 f\plain g}{\cs15\ul0 h}})",
                   "[240 u link #ff0000]a[240 b u link #ff0000]b[240 u #0000ff]c[240 u link #0000ff]d[240 i u #0000ff]e"
                   "[240 u link #ff0000]f[240]g[240 #ff0000]h"},
        ReaderCase{"FontNameWithoutSemicolonAndDefaultFont",
                   R"({\rtf1\deff1{\fonttbl\f0\fmodern Courier New;\f1\fswiss Arial ;} x\f0 y\f7 z})",
                   "[Arial 240] x[Courier New 240]y[Arial 240]z"},
        // Word 2007 and later: \ab \afs under \rtlch are the Hebrew text's, \b \fs the Latin text's.
        ReaderCase{"ComplexScriptTakesAssociatedProperties",
                   R"({\rtf1\ansi\ansicpg1255 {\rtlch\fcs1 \ab\afs28 \ltrch\fcs0 \fs20 \'e0\'e1 ab}})", "[280 b]אב[200] ab"},
        // Word 2002: the plain words after \rtlch are the Hebrew text's.
        ReaderCase{"Word2002RightToLeftRun",
                   R"({\rtf1\ansi\ansicpg1255 {\ltrch\fcs1 \ab\afs24 \rtlch\fcs0 \b\fs40 \'e0\'e1 \'e2}})", "[400 b]אב ג"},
        // OpenOffice and LibreOffice write East Asian text's bold, italic and size as associated
        // words after \dbch; Latin text keeps its own.
        ReaderCase{"AssociatedWordsAfterDbchAreEastAsian",
                   R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset128 MS Mincho;}}\f0\fs20 {\dbch\af1\afs32\ab\ai \u12354?A}})",
                   "[MS Mincho 320 b i]あ[Arial 200]A"},
        ReaderCase{"UnicodePairShowsItsUnicodePart", R"({\rtf1 "{\upr{[G]}{\*\ud{[\uc0\u915]}}}"})", "[240]\"[Γ]\""},
        ReaderCase{"EastAsianFontFromDbch",
                   R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset128 MS Mincho;}}\f0\loch\af0\hich\af0\dbch\af1 A\u12354?})",
                   "[Arial 240]A[MS Mincho 240]あ"}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

std::string Repeat(const std::string& piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

// Hostile input: each case must finish quickly, within bounded memory, with this result.
TEST(RtfReaderHostile, ReadsAsFarAsItGoes) {
    const std::vector<ReaderCase> cases = {
        {"Truncated", R"({\rtf1 {\b bold)", "[240 b]bold"},
        {"TruncatedInsideHexEscape", R"({\rtf1 x\')", "[240]x"},
        {"OnlyHeader", R"({\rtf)", ""},
        {"Empty", "", ""},
        {"DeepNestingLeftOpen", "{\\rtf1 " + Repeat("{", 100000) + "x", "[240]x"},
        {"MillionNestedGroupsClosed", "{\\rtf1 " + Repeat("{", 1000000) + "\\b x" + Repeat("}", 1000000) + " y}",
         "[240 b]x[240] y"},
        {"BinPastTheEnd", R"({\rtf1 a\bin999999999 xyz})", "[240]a"},
        {"BinPast2To31", R"({\rtf1 a\bin3000000000 xyz})", "[240]a"},
        {"BinNegative", R"({\rtf1 a\bin-5 b})", "[240]ab"},
        {"UnicodeBelowRangeWraps", R"({\rtf1\uc0 \u-70000 })", "[240]\xEE\xBA\x90"},
        {"UnicodeAboveRangeWraps", R"({\rtf1\uc0 \u70000 })", "[240]\xE1\x85\xB0"},
        {"FontSizeNegativeClamped", R"({\rtf1 \fs-10 a})", "[20]a"},
        {"FontSizeHugeClamped", R"({\rtf1 \fs99999999 a})", "[32760]a"},
        {"ColorBeyondTable", "{\\rtf1" + kColors + R"(\cf2147483647 a\cf-3 b})", "[240]ab"},
        {"ColorTableOf100000", "{\\rtf1{\\colortbl;" + Repeat("\\red1\\green2\\blue3;", 100000) + "}\\cf100000 a\\cf100001 b}",
         "[240 #030201]a[240]b"},
        {"FontTableOf100000", "{\\rtf1{\\fonttbl" + Repeat("{\\f1\\fcharset204 F;}", 99999) + "{\\f99999 Last;}}\\f99999 a}",
         "[Last 240]a"},
        {"OverlongWordAndParameter", "{\\rtf1 " + Repeat("x", 50000) + "\\" + Repeat("b", 40) + "99999999999999999999 a}",
         "[240]" + Repeat("x", 50000) + "a"},
        {"TrailingBackslash", "{\\rtf1 a\\", "[240]a"},
        {"StrayClosingBraces", "}}{\\rtf1 a}}}b", "[240]a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(Read(c.rtf)), c.expected);
    }
}

TEST(RtfTokenizer, WordLengthAndParameterLimits) {
    const std::string word32(RtfTokenizer::kMaxWordLength, 'a');
    const std::string exact = "\\" + word32 + " x";
    RtfTokenizer atLimit(exact);
    EXPECT_EQ(atLimit.next().text, word32);
    const std::string longer = "\\" + word32 + "a x";
    RtfTokenizer pastLimit(longer);
    const RtfToken overlong = pastLimit.next();
    EXPECT_EQ(overlong.type, RtfTokenType::ControlWord);
    EXPECT_TRUE(overlong.text.empty());
    EXPECT_EQ(pastLimit.next().text, "x");

    RtfTokenizer big("\\fs99999999999\\fs-99999999999\\fs2147483647 ");
    EXPECT_EQ(big.next().parameter, RtfTokenizer::kMaxParameter);
    EXPECT_EQ(big.next().parameter, RtfTokenizer::kMinParameter);
    EXPECT_EQ(big.next().parameter, 2147483647);
    EXPECT_EQ(big.next().type, RtfTokenType::End);
}

TEST(RtfTokenizer, BinConsumesItsBytesAsOneToken) {
    RtfTokenizer tokenizer("\\bin4 {}\\}x");
    const RtfToken binary = tokenizer.next();
    EXPECT_EQ(binary.type, RtfTokenType::Binary);
    EXPECT_EQ(binary.text, "{}\\}");
    const RtfToken text = tokenizer.next();
    EXPECT_EQ(text.type, RtfTokenType::Text);
    EXPECT_EQ(text.text, "x");
}

// Tags land on either side of a surrogate pair, never between its halves.
TEST(RtfReader, SurrogatePairsStayWholeThroughAScan) {
    RichText document = ReadDocument(R"({\rtf1 a\b\u-10187?\b0\u-8904?b{\i\u-10187?}\u-8904?})", "pair.rtf");
    testing::ScanHarness harness(document, {testing::formatRule(fsBold, "b"), testing::formatRule(fsItalic, "i")});
    harness.scan.ScanAllText();
    EXPECT_EQ(document.Text(), u"a[b]\U0001D538[/b]b[i]\U0001D538[/i]");
}

TEST(RtfReader, LooksLikeRtfNeedsTheHeader) {
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(LooksLikeRtf("{\\rtf"));
    EXPECT_FALSE(LooksLikeRtf("{\\rt"));
    EXPECT_FALSE(LooksLikeRtf(" {\\rtf1}"));
    EXPECT_FALSE(LooksLikeRtf(""));
}

}  // namespace
}  // namespace tagwright
