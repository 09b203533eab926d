// SPDX-License-Identifier: MIT
// The HTML reader: the format each CSS and element rule gives, the text and paragraphs that
// structure gives, encodings, format detection and hostile input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors.h"
#include "formats/document_file.h"
#include "formats/html/html_reader.h"
#include "support/char_format_printer.h"
#include "support/document_builder.h"
#include "support/run_collector.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

using testing::RunCollector;

RunCollector Read(const std::string& html) {
    RunCollector collector;
    ReadHtml(html, collector);
    return collector;
}

// A format as HTML text gets it: Times New Roman, 12 points, automatic color unless given.
CharFormat Html(TFontStyles style = 0, std::int32_t twips = 240, std::optional<std::uint32_t> bgr = {},
                const char* family = "Times New Roman") {
    CharFormat result = testing::format(style, twips, bgr);
    result.family = family;
    return result;
}

// The format of text whose color and underline are a browser's look for links.
CharFormat LinkLook(CharFormat format) {
    format.linkStyle = true;
    return format;
}

struct FormatCase {
    const char* name;
    std::string html;
    std::string needle;  // the text whose format is checked
    CharFormat expected;
};

class HtmlFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(HtmlFormat, GivesTheFormatAWordProcessorShows) {
    const RunCollector runs = Read(GetParam().html);
    const auto* run = runs.runWith(GetParam().needle);
    ASSERT_NE(run, nullptr) << runs.plainText();
    EXPECT_EQ(run->format, GetParam().expected);
}

constexpr std::uint32_t kRed = 0x0000FF;  // 0x00BBGGRR

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlFormat,
    ::testing::Values(
        FormatCase{"UnstyledTextIsTwelvePointAutomatic", "<p>x</p>", "x", Html()},
        FormatCase{"BoldElements", "<b>b</b><strong>s</strong>", "s", Html(fsBold)},
        FormatCase{"ItalicElements", "<i>i</i><em>e</em>", "e", Html(fsItalic)},
        FormatCase{"UnderlineElements", "<u>u</u> <ins>n</ins>", "n", Html(fsUnderline)},
        FormatCase{"StrikeoutElements", "<s>s</s> <strike>k</strike> <del>d</del>", "d", Html(fsStrikeOut)},
        FormatCase{"NestedElementsAddUp", "<b><i><u>x</u></i></b>", "x", Html(fsBold | fsItalic | fsUnderline)},
        FormatCase{"FontWeightFrom600", "<span style=\"font-weight:600\">x</span>", "x", Html(fsBold)},
        FormatCase{"FontWeightBelow600", "<b style=\"font-weight:500\">x</b>", "x", Html()},
        FormatCase{"FontWeightBolder", "<span style=\"font-weight: bolder\">x</span>", "x", Html(fsBold)},
        FormatCase{"GoogleDocsBoldWrapperIsNotBold",
                   "<b style=\"font-weight:normal;\" id=\"docs-internal-guid-1\"><span style=\"font-size:11pt\">x</span></b>",
                   "x", Html(0, 220)},
        FormatCase{"FontStyleItalic", "<span style='font-style:italic'>x</span>", "x", Html(fsItalic)},
        FormatCase{"TextDecorationBothLines", "<span style=\"text-decoration:underline line-through\">x</span>", "x",
                   Html(fsUnderline | fsStrikeOut)},
        FormatCase{"TextDecorationLine", "<span style=\"text-decoration-line:line-through\">x</span>", "x",
                   Html(fsStrikeOut)},
        FormatCase{"TextDecorationNoneClearsUnderline", "<u><span style=\"text-decoration:none\">x</span></u>", "x",
                   Html()},
        FormatCase{"ImportantIsRead", "<span style=\"font-weight:bold !important\">x</span>", "x", Html(fsBold)},
        FormatCase{"ColorName", "<span style=\"color:Red\">x</span>", "x", Html(0, 240, kRed)},
        FormatCase{"ColorNameFromTheFullTable", "<span style=\"color:rebeccapurple\">x</span>", "x",
                   Html(0, 240, 0x993366)},
        FormatCase{"ColorShortHex", "<span style=\"color:#f00\">x</span>", "x", Html(0, 240, kRed)},
        FormatCase{"ColorLongHex", "<span style=\"color:#1155CC\">x</span>", "x", Html(0, 240, 0xCC5511)},
        FormatCase{"ColorRgb", "<span style=\"color:rgb(255, 0, 0)\">x</span>", "x", Html(0, 240, kRed)},
        FormatCase{"ColorRgbPercent", "<span style=\"color:rgb(100%,0%,0%)\">x</span>", "x", Html(0, 240, kRed)},
        FormatCase{"ColorRgbaOpaque", "<span style=\"color:rgba(255,0,0,1)\">x</span>", "x", Html(0, 240, kRed)},
        FormatCase{"ColorRgbaTranslucentIsIgnored", "<span style=\"color:rgba(255,0,0,0.5)\">x</span>", "x", Html()},
        FormatCase{"ColorHsl", "<span style=\"color:hsl(120, 100%, 25%)\">x</span>", "x", Html(0, 240, 0x008000)},
        FormatCase{"ExplicitBlackIsNotAutomatic", "<span style=\"color:black\">x</span>", "x", Html(0, 240, 0)},
        FormatCase{"WindowTextIsAutomatic", "<p style=\"color:red\"><span style=\"color:windowtext\">x</span></p>", "x",
                   Html()},
        FormatCase{"UnknownColorKeepsTheInherited", "<p style=\"color:red\"><span style=\"color:nonsense\">x</span></p>",
                   "x", Html(0, 240, kRed)},
        FormatCase{"FontColorAttribute", "<font color=\"ff0000\">x</font>", "x", Html(0, 240, kRed)},
        FormatCase{"SizePoints", "<span style=\"font-size:10.5pt\">x</span>", "x", Html(0, 210)},
        FormatCase{"SizePixels", "<span style=\"font-size:14px\">x</span>", "x", Html(0, 210)},
        FormatCase{"SizeEmOfTheParent", "<p style=\"font-size:10pt\"><span style=\"font-size:1.5em\">x</span></p>", "x",
                   Html(0, 300)},
        FormatCase{"SizePercentOfTheParent", "<p style=\"font-size:20pt\"><span style=\"font-size:50%\">x</span></p>",
                   "x", Html(0, 200)},
        FormatCase{"SizeKeyword", "<span style=\"font-size:x-large\">x</span>", "x", Html(0, 360)},
        FormatCase{"SizeIsClamped", "<span style=\"font-size:5000pt\">x</span>", "x", Html(0, 32760)},
        FormatCase{"FontSizeAttribute", "<font size=\"5\">x</font>", "x", Html(0, 360)},
        FormatCase{"FontSizeAttributeRelative", "<font size=\"+1\">x</font>", "x", Html(0, 280)},
        FormatCase{"FontSizeAttributeOutOfRange", "<font size=\"+5e21\">x</font><font size=-9>y</font>", "x",
                   Html(0, 720)},
        FormatCase{"FontFace", "<font face=\"Arial, sans-serif\">x</font>", "x", Html(0, 240, {}, "Arial")},
        FormatCase{"FontFamilyQuoted", "<span style=\"font-family:'Courier New',monospace\">x</span>", "x",
                   Html(0, 240, {}, "Courier New")},
        FormatCase{"FontShorthand", "<span style='font:italic bold 7.0pt \"Times New Roman\"'>x</span>", "x",
                   Html(fsBold | fsItalic, 140)},
        FormatCase{"HeadingsAreBoldAndLarge", "<h1>x</h1>", "x", Html(fsBold, 480)},
        FormatCase{"LinksAreUnderlinedBlueAsInABrowser", "<a href=\"#\">x</a> <a name=\"n\">y</a>", "x",
                   LinkLook(Html(fsUnderline, 240, 0xEE0000))},
        FormatCase{"AnchorWithoutTargetHasNoLinkLook", "<a href=\"#\">x</a> <a name=\"n\">y</a>", "y", Html()},
        FormatCase{"BoldInsideALinkKeepsTheLinkLook", "<a href=\"#\">a<b>x</b></a>", "x",
                   LinkLook(Html(fsBold | fsUnderline, 240, 0xEE0000))},
        FormatCase{"LinkColoredByTheAuthorHasNoLinkLook", "<a href=\"#\" style=\"color:red\">x</a>", "x",
                   Html(fsUnderline, 240, kRed)},
        FormatCase{"ColorInsideALinkHasNoLinkLook", "<a href=\"#\">a<font color=red>x</font></a>", "x",
                   Html(fsUnderline, 240, kRed)},
        FormatCase{"UnderlineRemovedFromALinkHasNoLinkLook",
                   "<style>a{text-decoration:none}</style><a href=\"#\">x</a>", "x", Html(0, 240, 0xEE0000)},
        FormatCase{"UnderlineInsideALinkHasNoLinkLook", "<a href=\"#\">a<u>x</u></a>", "x",
                   Html(fsUnderline, 240, 0xEE0000)},
        FormatCase{"StyleSheetElement", "<style>p{color:red}</style><p>x</p>", "x", Html(0, 240, kRed)},
        FormatCase{"StyleSheetClass", "<style>.big{font-size:20pt}</style><p class=\"a big\">x</p>", "x", Html(0, 400)},
        FormatCase{"StyleSheetElementClassIsMoreSpecific",
                   "<style>p.c{font-weight:bold} .c{font-weight:normal} p{font-weight:normal}</style><p class=c>x</p>",
                   "x", Html(fsBold)},
        FormatCase{"StyleSheetLaterRuleWins", "<style>i{color:red} i{color:#00f}</style><i>x</i>", "x",
                   Html(fsItalic, 240, 0xFF0000)},
        FormatCase{"StyleAttributeBeatsTheStyleSheet", "<style>.c{color:red}</style><span class=c style=\"color:lime\">x</span>",
                   "x", Html(0, 240, 0x00FF00)},
        FormatCase{"StyleSheetInheritedAndCommented",
                   "<style><!-- /* Word */ @font-face {font-family:X;} p.MsoNormal, li.MsoNormal\n"
                   "{mso-style-parent:\"\"; font-size:11.0pt; font-family:\"Calibri\",sans-serif;} a:link{color:red} -->"
                   "</style><p class=MsoNormal><span>x</span></p>",
                   "x", Html(0, 220, {}, "Calibri")},
        // A browser keeps what follows an unclosed heading inside it.
        FormatCase{"UnclosedHeadingKeepsTheRestInIt", "<h1>t <div><table><tr><td>x</td></tr></table></div>", "x",
                   Html(fsBold, 480)},
        // ... up to another heading that starts right inside it, which closes it there.
        FormatCase{"HeadingStartingRightInsideAHeadingClosesIt", "<h1>a<div>b</div><h2>c</h2>d", "d", Html()},
        FormatCase{"StyleSheetUniversalClass", "<style>*.c{font-size:10pt}</style><p><span class=c>x</span></p>", "x",
                   Html(0, 200)},
        FormatCase{"StyleSheetUniversalIsLeastSpecific", "<style>p{color:red} *{color:#00f}</style><p>x</p>", "x",
                   Html(0, 240, kRed)},
        FormatCase{"StyleSheetIdBeatsClasses",
                   "<style>#i{color:red} p.a.b{color:#00f} .a{font-weight:bold}</style><p id=i class=\"b a\">x</p>", "x",
                   Html(fsBold, 240, kRed)},
        FormatCase{"StyleSheetDescendant",
                   "<style>div .c b{font-size:20pt} p b{font-style:italic}</style><div><p class=c><i><b>x</b></i></p></div>", "x",
                   Html(fsBold | fsItalic, 400)},
        FormatCase{"StyleSheetDescendantNeedsItsAncestors",
                   "<style>div .c b, p b b{color:red}</style><p class=c><b>x</b></p>", "x", Html(fsBold)},
        FormatCase{"StyleSheetMoreSpecificDescendantWinsOverLater",
                   "<style>.t h2{font-size:10pt} h2{font-size:20pt}</style><table class=t><tr><td><h2>x</h2></td></tr></table>",
                   "x", Html(fsBold, 200)},
        FormatCase{"StyleSheetUnreadSelectorLeavesTheRestOfItsGroup",
                   "<style>a:hover, span[x], .c{color:red}</style><span class=c>x</span>", "x", Html(0, 240, kRed)}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string html;  // bytes
    std::string text;  // UTF-8, paragraph breaks as CR LF
};

class HtmlText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlText, LaysTextOutAsAWordProcessorDoes) {
    EXPECT_EQ(Read(GetParam().html).plainText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlText,
    ::testing::Values(
        TextCase{"Empty", "", ""},
        TextCase{"BlocksAreParagraphs", "<p>a</p>\n<div>b</div><h2>c</h2>", "a\r\nb\r\nc"},
        TextCase{"EmptyBlocksGiveNoParagraph", "<p>a</p><p></p><div> </div><p>b</p>", "a\r\nb"},
        TextCase{"BlanksCollapse", "<p>  a \n\t b  </p><p>c</p>", "a b \r\nc"},
        TextCase{"NonBreakingSpacesStay", "a&nbsp;&nbsp;b", "a\u00a0\u00a0b"},
        TextCase{"LineBreaks", "a<br>b<br><br>c", "a\r\nb\r\n\r\nc"},
        TextCase{"LineBreakEndingAParagraphAddsNone", "<p>a<br></p><p>b</p>", "a\r\nb"},
        TextCase{"EmptyParagraphWithALineBreak", "<p>a</p><p><br></p><p>b</p>", "a\r\n\r\nb"},
        TextCase{"TableCellsAndRows", "<table><tr><th>a</th><td>b</td></tr>\n<tr><td><p>c</p></td><td> d </td></tr></table>",
                 "a\tb\r\nc\td "},
        TextCase{"EmptyCellsGiveOneTab", "<table><tr><td>a</td><td></td><td>c</td></tr></table>", "a\tc"},
        TextCase{"EmptyCellsEndingARowKeepItsLineEnd",
                 "<table><tr><td>a</td><td></td></tr><tr><td>b</td><td> </td></tr></table><p>c</p>", "a\r\nb\r\nc"},
        TextCase{"ParagraphsInACell", "<table><tr><td>a</td><td><p>b</p><p>c</p></td></tr></table>x", "a\tb\r\nc\r\nx"},
        TextCase{"OrderedList", "<ol start=3><li>a</li><li>b</li></ol>", "3.\ta\r\n4.\tb"},
        TextCase{"UnorderedList", "<ul><li>a<ul><li>b</li></ul></li></ul>", "\u2022\ta\r\n\u2022\tb"},
        TextCase{"Entities", "&lt;&amp;&gt;&quot;&eacute;&#x41;&#66;&euro;&unknown;", "<&>\"\u00e9AB\u20ac&unknown;"},
        TextCase{"ScriptsStylesAndCommentsAreNoText",
                 "<script>var a = '<p>x</p>';</script><style>p{}</style><!-- note -->t<noscript>n</noscript>", "t"},
        TextCase{"HeadIsNoText", "<html><head><title>T</title><meta charset=utf-8></head><body>b</body></html>", "b"},
        TextCase{"WordConditionalCommentsAreNoText", "<p><!--[if gte mso 9]><xml><w:a>x</w:a></xml><![endif]-->t</p>", "t"},
        TextCase{"HiddenByDisplayNone", "a<span style=\"display:none\">hidden</span>b", "ab"},
        TextCase{"PreformattedKeepsBlanksAndLines", "<pre>a  b\nc</pre>d", "a  b\r\nc\r\nd"},
        TextCase{"WordDownlevelConditionalsShowTheirContent",
                 "<p>a<![if !supportLists]><span>1.</span><![endif]>b &lt;![x]&gt; <![if c]></p>", "a1.b <![x]> "},
        // Encodings, found as a browser finds them.

        TextCase{"Utf8", "<p>caf\xC3\xA9</p>", "caf\u00e9"},
        TextCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF<p>\xC3\xA9</p>", "\u00e9"},
        TextCase{"Utf16LittleEndian", std::string("\xFF\xFE<\0p\0>\0\xE9\0", 10), "\u00e9"},
        TextCase{"Utf16BigEndian", std::string("\xFE\xFF\0<\0b\0>\0\xE9", 10), "\u00e9"},
        TextCase{"MetaCharset", "<meta charset=\"windows-1252\"><p>\x93q\x94</p>", "\u201cq\u201d"},
        TextCase{"MetaHttpEquiv", "<meta http-equiv=Content-Type content='text/html; charset=iso-8859-2'><p>\xB3</p>",
                     "\u0142"},
        TextCase{"MetaShiftJis", "<meta charset=Shift_JIS><p>\x93\xfa\x96\x7b</p>", "\u65e5\u672c"},
        TextCase{"ByteOrderMarkBeatsTheMeta", "\xEF\xBB\xBF<meta charset=windows-1252><p>\xC3\xA9</p>", "\u00e9"},
        TextCase{"UndeclaredInvalidUtf8IsWindows1252", "<p>\xE9t\xE9</p>", "\u00e9t\u00e9"},
        TextCase{"DeclaredUtf8InvalidBytesAreReplaced", "<meta charset=utf-8><p>a\xFF" "b</p>", "a\uFFFDb"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(HtmlDetection, LooksLikeHtml) {
    for (const std::string& html : std::vector<std::string>{"<!DOCTYPE html><p>x", "<!doctype HTML>", "  \r\n<html>", "<p>x</p>", "<b>x",
                                   "<!--StartFragment-->x", "\xEF\xBB\xBF<html>", std::string("\xFF\xFE<\0h\0", 6),
                                   "<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"x\">",
                                   "<?xml version=\"1.0\"?><!-- c --><html xmlns=\"x\">"}) {
        EXPECT_TRUE(LooksLikeHtml(html)) << html;
    }
    for (const std::string& other : std::vector<std::string>{"", "plain text", "{\\rtf1 <b>}", "< b", "<1>", "a <b>x</b>",
                                    "<?xml version=\"1.0\"?><office:document>", "<?xml version=\"1.0\"?><w:document>"}) {
        EXPECT_FALSE(LooksLikeHtml(other)) << other;
    }
}

TEST(HtmlDetection, DocumentsThatBeginAsHtmlLoadAsHtml) {
    const RichText document = ReadDocument("<!DOCTYPE html><p><b>x</b></p>", "x.html");
    EXPECT_EQ(document.Text(), u"x");
    EXPECT_EQ(document.formatAt(0), Html(fsBold));
    EXPECT_EQ(ReadDocument("{\\rtf1 <b>x</b>}", "x.rtf").Text(), u"<b>x</b>");
}

// Nesting up to the limit reads as any other; deeper nesting ends the load with a message
// before the parser's work for each stray end tag grows with the depth.
TEST(HtmlHostile, DeepNesting) {
    const auto nested = [](int depth, const std::string& open, const std::string& close, const std::string& inner) {
        std::string html = "<p>";
        for (int i = 0; i < depth; ++i) html += open;
        html += inner;
        for (int i = 0; i < depth; ++i) html += close;
        return html + "after</p>";
    };
    const RunCollector runs = Read(nested(900, "<span style=\"color:red\">", "</span>", "<b>deep</b>"));
    EXPECT_EQ(runs.plainText(), "deepafter");
    ASSERT_NE(runs.runWith("deep"), nullptr);
    EXPECT_EQ(runs.runWith("deep")->format, Html(fsBold, 240, kRed));
    ASSERT_NE(runs.runWith("after"), nullptr);
    EXPECT_EQ(runs.runWith("after")->format, Html());

    for (const std::string& html : {nested(100000, "<div>", "</div>", "x"), nested(100000, "<span>", "</b>", "x")}) {
        std::string message = "loaded";
        try {
            Read(html);
        } catch (const EDocumentContent& error) {
            message = error.what();
        }
        EXPECT_EQ(message, "HTML elements nested more than 1000 deep");
    }
    EXPECT_NO_THROW(Read(std::string(100000, '<') + "b>x"));  // stray "<" open nothing
}

// A load from a file names the file in front of what is wrong.
TEST(HtmlHostile, DeepNestingNamesTheFile) {
    const std::string path = ::testing::TempDir() + "deep.html";
    std::string html = "<html>";
    for (int i = 0; i < 2000; ++i) html += "<b>";
    std::ofstream(path, std::ios::binary) << html;
    try {
        LoadDocumentFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const EDocumentError& error) {
        EXPECT_EQ(std::string(error.what()), path + ": HTML elements nested more than 1000 deep");
    }
    std::remove(path.c_str());
}

// The sink's failure (the document limit) comes out of the reader as it went in.
TEST(HtmlHostile, SinkFailurePassesThrough) {
    struct FailingSink : RunSink {
        void text(std::u16string_view, const CharFormat&) override { throw EReadError(); }
        void paragraphBreak(const CharFormat&) override { throw EReadError(); }
    } sink;
    std::string html;
    for (int i = 0; i < 100000; ++i) html += "<p>x</p>";
    EXPECT_THROW(ReadHtml(html, sink), EReadError);
}

// The HTML parser knows no internal subset: the declaration is dropped, never resolved.
TEST(HtmlHostile, ExternalEntitiesAreNeverRead) {
    const std::string text = Read("<!DOCTYPE html [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><p>a&x;b</p>").plainText();
    EXPECT_TRUE(text.ends_with("a&x;b")) << text;
    EXPECT_EQ(text.find("root:"), std::string::npos);
}

TEST(HtmlHostile, MalformedMarkupReadsAsFarAsItGoes) {
    EXPECT_EQ(Read("<p><b>open <i>never closed").plainText(), "open never closed");
    EXPECT_EQ(Read("x</p></b>a</i></table>b").plainText(), "x\r\nab");
    EXPECT_EQ(Read("<p a=\"unterminated>x").plainText(), "");
    EXPECT_EQ(Read(std::string("<p>a\0b</p>", 10)).plainText().substr(0, 1), "a");
}

}  // namespace
}  // namespace tagwright
