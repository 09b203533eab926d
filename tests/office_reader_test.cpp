// SPDX-License-Identifier: MIT
// The DOCX and ODT readers on small documents made in the test, one behaviour each: where the
// format comes from (styles, toggles, themes, scripts) and which text is the body's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formats/document_file.h"
#include "model/rich_text.h"
#include "support/zip_builder.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

using testing::MakeDocx;
using testing::MakeFlatOdt;
using testing::MakeZip;

struct ReaderCase {
    const char* name;
    std::function<std::string()> bytes;
    std::string expectedText;  // UTF-8, breaks as CR LF
    // Checked on the first character of `at` in the text.
    std::string at;
    std::function<void(const CharFormat&)> check;
};

class OfficeReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(OfficeReader, ReadsTextAndFormat) {
    const ReaderCase& c = GetParam();
    const RichText document = ReadDocument(c.bytes(), "document");
    const std::string text = Utf16ToUtf8(document.Text());
    EXPECT_EQ(text, c.expectedText);
    if (c.check) {
        const std::u16string units = document.Text();
        const std::size_t position = units.find(Utf8ToUtf16(c.at));
        ASSERT_NE(position, std::u16string::npos);
        c.check(document.formatAt(static_cast<std::int32_t>(position)));
    }
}

std::string Run(const std::string& properties, const std::string& text) {
    return "<w:r><w:rPr>" + properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string Paragraph(const std::string& content, const std::string& properties = {}) {
    return "<w:p><w:pPr>" + properties + "</w:pPr>" + content + "</w:p>";
}

const std::string kStyles =
    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri" w:cs="Arial"/><w:sz w:val="22"/><w:szCs w:val="22"/></w:rPr></w:rPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:rPr><w:color w:val="auto"/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:basedOn w:val="Normal"/><w:rPr><w:b/><w:sz w:val="32"/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Title"><w:basedOn w:val="Heading1"/><w:rPr><w:color w:val="FF0000"/></w:rPr></w:style>)"
    R"(<w:style w:type="character" w:styleId="Strong"><w:rPr><w:b/></w:rPr></w:style>)";

// Latin and East Asian text 11 points, complex script text 15.
const std::string kTwoSizes = R"(<w:sz w:val="22"/><w:szCs w:val="30"/>)";

const std::string kTheme =
    R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:themeElements><a:clrScheme name="Office">)"
    R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:accent1><a:srgbClr val="4F81BD"/></a:accent1>)"
    R"(</a:clrScheme></a:themeElements></a:theme>)";

const std::string kNumbering =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
    R"x(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="lowerLetter"/><w:lvlText w:val="%2)"/><w:suff w:val="space"/></w:lvl></w:abstractNum>)x"
    R"(<w:num w:numId="3"><w:abstractNumId w:val="0"/></w:num></w:numbering>)";

std::string Listed(int level, const std::string& text) {
    return Paragraph(Run("", text), "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
                                        "\"/><w:numId w:val=\"3\"/></w:numPr>");
}

const std::string kHyperlinkStyle =
    R"(<w:style w:type="character" w:styleId="Lienhypertexte"><w:name w:val="Hyperlink"/><w:rPr><w:color w:val="0000FF"/><w:u w:val="single"/></w:rPr></w:style>)";

// A character style of another name based on the Hyperlink style, as Word's "FollowedHyperlink"
// often is, and a run in it.
const std::string kLinkStyle =
    R"(<w:style w:type="character" w:styleId="Visite"><w:name w:val="Visited link"/><w:basedOn w:val="Lienhypertexte"/></w:style>)";
const std::string kLinkOnHyperlink = R"(<w:rStyle w:val="Visite"/>)";

// A table of contents field, whose result ends in its own paragraph, then a link after it.
std::string TableOfContents() {
    const std::string link = R"(<w:rStyle w:val="Lienhypertexte"/>)";
    return Paragraph(R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> TOC \o "1-3" \h </w:instrText></w:r>)"
                     R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:hyperlink w:anchor="_Toc1">)" +
                     Run(link, "Entry") + R"(<w:r><w:tab/><w:t>1</w:t></w:r></w:hyperlink>)") +
           Paragraph(R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)" + Run(link, "Link"));
}

INSTANTIATE_TEST_SUITE_P(
    Docx, OfficeReader,
    ::testing::Values(
        ReaderCase{"StyleChainSetsSizeAndColor", [] { return MakeDocx(Paragraph(Run("", "Title"), R"(<w:pStyle w:val="Title"/>)"), kStyles); },
                   "Title\r\n", "Title",
                   [](const CharFormat& f) {
                       EXPECT_TRUE(f.bold);
                       EXPECT_EQ(f.heightTwips, 320);
                       EXPECT_EQ(f.color(), 0x0000FF);
                       EXPECT_EQ(f.family, "Calibri");
                   }},
        // A bold character style inside a bold paragraph style toggles bold off, as in Word.
        ReaderCase{"BoldCharacterStyleInBoldParagraphIsNotBold",
                   [] { return MakeDocx(Paragraph(Run(R"(<w:rStyle w:val="Strong"/>)", "x"), R"(<w:pStyle w:val="Heading1"/>)"), kStyles); },
                   "x\r\n", "x", [](const CharFormat& f) { EXPECT_FALSE(f.bold); }},
        ReaderCase{"DirectFormattingDecidesToggles",
                   [] { return MakeDocx(Paragraph(Run(R"(<w:b w:val="0"/><w:i/><w:strike w:val="false"/>)", "x"), R"(<w:pStyle w:val="Heading1"/>)"), kStyles); },
                   "x\r\n", "x", [](const CharFormat& f) { EXPECT_EQ(f.style(), fsItalic); }},
        ReaderCase{"DefaultsWithoutAnyStyle", [] { return MakeDocx(Paragraph(Run("", "x"))); }, "x\r\n", "x",
                   [](const CharFormat& f) {
                       EXPECT_EQ(f.heightTwips, 200);
                       EXPECT_TRUE(f.foreground.automatic);
                   }},
        // Word writes accent1 darker 25% as 365F91; its arithmetic differs by a unit at most.
        // (w:val is another color here, so the theme decides.)
        ReaderCase{"ThemeColorWithShade",
                   [] { return MakeDocx(Paragraph(Run(R"(<w:color w:val="000000" w:themeColor="accent1" w:themeShade="BF"/>)", "x")), {}, {{"word/theme/theme1.xml", kTheme}}); },
                   "x\r\n", "x",
                   [](const CharFormat& f) {
                       for (const int shift : {0, 8, 16}) EXPECT_NEAR((f.color() >> shift) & 0xFF, (0x915F36 >> shift) & 0xFF, 1);
                   }},
        ReaderCase{"AutomaticAndExplicitBlack",
                   [] { return MakeDocx(Paragraph(Run(R"(<w:color w:val="auto"/>)", "a") + Run(R"(<w:color w:val="000000"/>)", "b"))); },
                   "ab\r\n", "b", [](const CharFormat& f) { EXPECT_EQ(f.color(), 0); }},
        ReaderCase{"UnderlineNoneAndDoubleStrike",
                   [] { return MakeDocx(Paragraph(Run(R"(<w:u w:val="none"/><w:dstrike/>)", "a") + Run(R"(<w:u w:val="double"/>)", "b"))); },
                   "ab\r\n", "a", [](const CharFormat& f) { EXPECT_EQ(f.style(), fsStrikeOut); }},
        ReaderCase{"ComplexScriptTakesItsOwnSizeAndBold",
                   [] { return MakeDocx(Paragraph(Run(R"(<w:bCs/><w:sz w:val="20"/><w:szCs w:val="28"/>)", "ab שלום"))); },
                   "ab שלום\r\n", "ש",
                   [](const CharFormat& f) {
                       EXPECT_TRUE(f.bold);
                       EXPECT_EQ(f.heightTwips, 280);
                       EXPECT_EQ(f.family, "Times New Roman");
                   }},
        // Word takes the set by the run's flags, not by the text around: digits after Arabic
        // text in a run without w:rtl are Latin.
        ReaderCase{"NeutralCharactersOutsideRightToLeftRunsAreLatin",
                   [] { return MakeDocx(Paragraph(Run(std::string("<w:rtl/>") + kTwoSizes, "القرار ") + Run("<w:b/>" + kTwoSizes, "417 (Rev"))); },
                   "القرار 417 (Rev\r\n", "417",
                   [](const CharFormat& f) {
                       EXPECT_TRUE(f.bold);
                       EXPECT_EQ(f.heightTwips, 220);
                   }},
        ReaderCase{"RightToLeftRunTakesTheComplexSetForEveryCharacter",
                   [] { return MakeDocx(Paragraph(Run(std::string("<w:rtl/><w:b/>") + kTwoSizes, "لحل\u00A0المسألة"))); },
                   "لحل\u00A0المسألة\r\n", "\u00A0",
                   [](const CharFormat& f) {
                       EXPECT_FALSE(f.bold);
                       EXPECT_EQ(f.heightTwips, 300);
                   }},
        ReaderCase{"ComplexScriptFlagTakesTheComplexSetForLatinText",
                   [] { return MakeDocx(Paragraph(Run(std::string("<w:cs/>") + kTwoSizes, "abc"))); }, "abc\r\n", "a",
                   [](const CharFormat& f) { EXPECT_EQ(f.heightTwips, 300); }},
        ReaderCase{"RunTurnsItsStylesRightToLeftOff",
                   [] {
                       return MakeDocx(Paragraph(Run(R"(<w:rStyle w:val="Rtl"/><w:rtl w:val="0"/>)" + kTwoSizes, "123")),
                                       R"(<w:style w:type="character" w:styleId="Rtl"><w:rPr><w:rtl/></w:rPr></w:style>)");
                   },
                   "123\r\n", "1", [](const CharFormat& f) { EXPECT_EQ(f.heightTwips, 220); }},
        ReaderCase{"HiddenTextIsDropped", [] { return MakeDocx(Paragraph(Run("", "shown ") + Run("<w:vanish/>", "hidden"))); },
                   "shown \r\n", "", {}},
        ReaderCase{"TrackedChangesShowTheFinalText",
                   [] { return MakeDocx(Paragraph("<w:ins>" + Run("", "new ") + "</w:ins><w:del><w:r><w:delText>old</w:delText></w:r></w:del>" + Run("", "end"))); },
                   "new end\r\n", "", {}},
        ReaderCase{"FieldsShowTheirResult",
                   [] {
                       return MakeDocx(Paragraph(
                           R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> HYPERLINK "x" </w:instrText></w:r>)"
                           R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r>)" + Run("", "link") +
                           R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:fldSimple w:instr="PAGE">)" + Run("", " 7") +
                           R"(</w:fldSimple><w:hyperlink>)" + Run("", " here") + "</w:hyperlink>"));
                   },
                   "link 7 here\r\n", "", {}},
        // Word shows a table of contents' entries plain although \h gives them the Hyperlink
        // style (found by name: its id is translated), and links outside it in that style.
        ReaderCase{"TableOfContentsEntriesHideTheHyperlinkStyle",
                   [] { return MakeDocx(TableOfContents(), kStyles + kHyperlinkStyle); },
                   "Entry\t1\r\nLink\r\n", "Entry",
                   [](const CharFormat& f) {
                       EXPECT_FALSE(f.underline);
                       EXPECT_TRUE(f.foreground.automatic);
                       EXPECT_FALSE(f.linkStyle);
                   }},
        ReaderCase{"HyperlinkStyleOutsideTableOfContents",
                   [] { return MakeDocx(TableOfContents(), kStyles + kHyperlinkStyle); },
                   "Entry\t1\r\nLink\r\n", "Link",
                   [](const CharFormat& f) {
                       EXPECT_TRUE(f.underline);
                       EXPECT_EQ(f.color(), 0xFF0000);
                       EXPECT_TRUE(f.linkStyle);
                   }},
        // The link look: a style based on one named as a link's, bold on top of it or not; a
        // color or underline of the run's own is the writer's.
        ReaderCase{"StyleBasedOnTheHyperlinkStyleIsTheLinkLook",
                   [] { return MakeDocx(Paragraph(Run(kLinkOnHyperlink + "<w:b/>", "bold")), kStyles + kHyperlinkStyle + kLinkStyle); },
                   "bold\r\n", "bold",
                   [](const CharFormat& f) {
                       EXPECT_TRUE(f.bold);
                       EXPECT_EQ(f.color(), 0xFF0000);
                       EXPECT_TRUE(f.linkStyle);
                   }},
        ReaderCase{"ColorOfTheRunsOwnIsTheWriters",
                   [] { return MakeDocx(Paragraph(Run(kLinkOnHyperlink + R"(<w:color w:val="00FF00"/>)", "green")), kStyles + kHyperlinkStyle + kLinkStyle); },
                   "green\r\n", "green",
                   [](const CharFormat& f) {
                       EXPECT_TRUE(f.underline);
                       EXPECT_FALSE(f.linkStyle);
                   }},
        ReaderCase{"UnderlineOfTheRunsOwnIsTheWriters",
                   [] { return MakeDocx(Paragraph(Run(kLinkOnHyperlink + R"(<w:u w:val="single"/>)", "under")), kStyles + kHyperlinkStyle + kLinkStyle); },
                   "under\r\n", "under", [](const CharFormat& f) { EXPECT_FALSE(f.linkStyle); }},
        ReaderCase{"OtherCharacterStylesAreNoLinkLook",
                   [] { return MakeDocx(Paragraph(Run(R"(<w:rStyle w:val="Strong"/><w:color w:val="0000FF"/><w:u w:val="single"/>)", "x")), kStyles); },
                   "x\r\n", "x", [](const CharFormat& f) { EXPECT_FALSE(f.linkStyle); }},
        ReaderCase{"AlternateContentTakesWhatItUnderstands",
                   [] {
                       return MakeDocx(Paragraph(
                           R"(<mc:AlternateContent><mc:Choice Requires="wps">)" + Run("", "shape") +
                           R"(</mc:Choice><mc:Fallback>)" + Run("", "fallback") + R"(</mc:Fallback></mc:AlternateContent>)" +
                           R"(<mc:AlternateContent><mc:Choice Requires="w">)" + Run("", " choice") +
                           R"(</mc:Choice><mc:Fallback>)" + Run("", " other") + R"(</mc:Fallback></mc:AlternateContent>)"));
                   },
                   "fallback choice\r\n", "", {}},
        ReaderCase{"SpecialCharacters",
                   [] {
                       return MakeDocx(Paragraph(R"(<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:noBreakHyphen/><w:sym w:font="Symbol" w:char="F0B7"/><w:br/><w:t>c</w:t></w:r>)"));
                   },
                   "a\tb\u2011\uF0B7\r\nc\r\n", "", {}},
        ReaderCase{"TablesAsRtfTables",
                   [] {
                       const auto cell = [](const std::string& text) { return "<w:tc>" + Paragraph(Run("", text)) + "</w:tc>"; };
                       return MakeDocx("<w:tbl><w:tr>" + cell("A") + cell("B") + "</w:tr><w:tr>" + cell("C") +
                                       "<w:tc>" + Paragraph(Run("", "D1")) + Paragraph(Run("", "D2")) + "</w:tc></w:tr></w:tbl>" +
                                       Paragraph(Run("", "after")));
                   },
                   "A\tB\r\nC\tD1\r\nD2\r\nafter\r\n", "", {}},
        // A table style's header row formatting applies where w:tblLook asks for it, and only there.
        ReaderCase{"TableStyleBodyRowTakesOnlyTheWholeTableFormat",
                   [] {
                       const auto row = [](const std::string& text) { return "<w:tr><w:tc>" + Paragraph(Run("", text)) + "</w:tc></w:tr>"; };
                       return MakeDocx(R"(<w:tbl><w:tblPr><w:tblStyle w:val="Grid"/><w:tblLook w:val="0020"/></w:tblPr>)" + row("head") +
                                           row("body") + "</w:tbl>",
                                       kStyles + R"(<w:style w:type="table" w:styleId="Grid"><w:rPr><w:i/></w:rPr>)"
                                                 R"(<w:tblStylePr w:type="firstRow"><w:pPr/><w:rPr><w:b/></w:rPr><w:tcPr/></w:tblStylePr>)"
                                                 R"(<w:tblStylePr w:type="lastRow"><w:rPr><w:strike/></w:rPr></w:tblStylePr></w:style>)");
                   },
                   "head\r\nbody\r\n", "body", [](const CharFormat& f) { EXPECT_EQ(f.style(), fsItalic); }},
        ReaderCase{"TableStyleHeaderRowIsBold",
                   [] {
                       return MakeDocx(R"(<w:tbl><w:tblPr><w:tblStyle w:val="Grid"/><w:tblLook w:firstRow="1"/></w:tblPr><w:tr><w:tc>)" +
                                           Paragraph(Run("", "head")) + "</w:tc></w:tr></w:tbl>",
                                       kStyles + R"(<w:style w:type="table" w:styleId="Grid"><w:tblStylePr w:type="firstRow"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>)");
                   },
                   "head\r\n", "head", [](const CharFormat& f) { EXPECT_EQ(f.style(), fsBold); }},
        ReaderCase{"ListLabelsAreText",
                   [] {
                       return MakeDocx(Listed(0, "one") + Listed(1, "sub") + Listed(1, "sub") + Listed(0, "two") + Listed(1, "sub"),
                                       {}, {{"word/numbering.xml", kNumbering}});
                   },
                   "1.\tone\r\na) sub\r\nb) sub\r\n2.\ttwo\r\na) sub\r\n", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kOdtStyles =
    R"(<style:style style:name="P1" style:family="paragraph"><style:text-properties fo:font-size="20pt" fo:color="#00ff00"/></style:style>)"
    R"(<style:style style:name="T1" style:family="text"><style:text-properties fo:font-size="50%" fo:font-weight="bold" style:use-window-font-color="true"/></style:style>)"
    R"(<style:style style:name="T2" style:family="text" style:parent-style-name="T1"><style:text-properties style:font-weight-asian="normal" style:font-size-asian="10pt" style:text-underline-style="solid"/></style:style>)"
    R"(<style:style style:name="T3" style:family="text"><style:text-properties style:text-underline-style="ImSoInvalid" style:text-line-through-style="solid" text:display="none"/></style:style>)";

const std::string kOdtLinkStyles =
    R"(<style:style style:name="Internet_20_link" style:display-name="Internet link" style:family="text"><style:text-properties fo:color="#000080" style:text-underline-style="solid"/></style:style>)"
    R"(<style:style style:name="Seen" style:display-name="Visited Internet Link" style:family="text"><style:text-properties fo:color="#800000" style:text-underline-style="solid"/></style:style>)"
    R"(<style:style style:name="GreenLink" style:family="text" style:parent-style-name="Internet_20_link"><style:text-properties fo:color="#00ff00"/></style:style>)"
    R"(<style:style style:name="Green" style:family="text"><style:text-properties fo:color="#00ff00"/></style:style>)"
    R"(<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>)";

INSTANTIATE_TEST_SUITE_P(
    Odt, OfficeReader,
    ::testing::Values(
        // The link look: LibreOffice's link styles by name or shown name, unless a style in front
        // of them sets a color or underline; bold inside keeps it.
        ReaderCase{"LinkWithoutAStyleIsAnInternetLink",
                   [] { return MakeFlatOdt(kOdtStyles + kOdtLinkStyles, R"(<text:p><text:a xlink:href="http://x.org/">x</text:a></text:p>)"); },
                   "x\r\n", "x",
                   [](const CharFormat& f) {
                       EXPECT_EQ(f.color(), 0x800000);
                       EXPECT_TRUE(f.underline);
                       EXPECT_TRUE(f.linkStyle);
                   }},
        ReaderCase{"VisitedLinkStyleByItsShownName",
                   [] {
                       return MakeFlatOdt(kOdtStyles + kOdtLinkStyles,
                                          R"(<text:p><text:a xlink:href="http://x.org/" text:style-name="Seen"><text:span text:style-name="B">x</text:span></text:a></text:p>)");
                   },
                   "x\r\n", "x",
                   [](const CharFormat& f) {
                       EXPECT_TRUE(f.bold);
                       EXPECT_EQ(f.color(), 0x000080);
                       EXPECT_TRUE(f.linkStyle);
                   }},
        ReaderCase{"ColorInsideALinkIsTheWriters",
                   [] {
                       return MakeFlatOdt(kOdtStyles + kOdtLinkStyles,
                                          R"(<text:p><text:a xlink:href="http://x.org/"><text:span text:style-name="Green">x</text:span></text:a></text:p>)");
                   },
                   "x\r\n", "x",
                   [](const CharFormat& f) {
                       EXPECT_EQ(f.color(), 0x00FF00);
                       EXPECT_FALSE(f.linkStyle);
                   }},
        ReaderCase{"LinkStyleUnderAColoredChildIsTheWriters",
                   [] {
                       return MakeFlatOdt(kOdtStyles + kOdtLinkStyles,
                                          R"(<text:p><text:a xlink:href="http://x.org/" text:style-name="GreenLink">x</text:a></text:p>)");
                   },
                   "x\r\n", "x", [](const CharFormat& f) { EXPECT_FALSE(f.linkStyle); }},
        ReaderCase{"ParagraphStyle", [] { return MakeFlatOdt(kOdtStyles, R"(<text:p text:style-name="P1">x</text:p>)"); },
                   "x\r\n", "x",
                   [](const CharFormat& f) {
                       EXPECT_EQ(f.heightTwips, 400);
                       EXPECT_EQ(f.color(), 0x00FF00);
                   }},
        ReaderCase{"PercentSizeAndWindowColor",
                   [] { return MakeFlatOdt(kOdtStyles, R"(<text:p text:style-name="P1"><text:span text:style-name="T1">x</text:span></text:p>)"); },
                   "x\r\n", "x",
                   [](const CharFormat& f) {
                       EXPECT_EQ(f.heightTwips, 200);
                       EXPECT_TRUE(f.bold);
                       EXPECT_TRUE(f.foreground.automatic);
                   }},
        ReaderCase{"AsianVariantsByScript",
                   [] { return MakeFlatOdt(kOdtStyles, R"(<text:p text:style-name="P1"><text:span text:style-name="T2">a漢</text:span></text:p>)"); },
                   "a漢\r\n", "漢",
                   [](const CharFormat& f) {
                       EXPECT_FALSE(f.bold);
                       EXPECT_TRUE(f.underline);
                       EXPECT_EQ(f.heightTwips, 200);
                   }},
        ReaderCase{"HiddenAndInvalidUnderline",
                   [] { return MakeFlatOdt(kOdtStyles, R"(<text:p>a<text:span text:style-name="T3">hidden</text:span>b</text:p>)"); },
                   "ab\r\n", "", {}},
        // LibreOffice shows a field whose condition is false with its string value, hides one
        // whose condition is true, and shows the content of one without an ooow: condition.
        ReaderCase{"HiddenTextFieldsAsTheirConditionsSay",
                   [] {
                       return MakeFlatOdt("", R"(<text:p>a<text:hidden-text text:condition="ooow:false" text:string-value="B" text:is-hidden="true">b</text:hidden-text>)"
                                              R"(<text:hidden-text text:condition="ooow:TRUE" text:string-value="c" text:is-hidden="false">c</text:hidden-text>)"
                                              R"(<text:hidden-text text:condition="ooow: 0 ">d</text:hidden-text>)"
                                              R"(<text:hidden-text text:condition="ooow:-1">e</text:hidden-text>)"
                                              R"(<text:hidden-text text:condition="false" text:string-value="F">f</text:hidden-text></text:p>)");
                   },
                   "aBdf\r\n", "", {}},
        // The field hides its whole paragraph, the text before it too, and in a table cell the
        // break before it.
        ReaderCase{"HiddenParagraphFieldHidesItsParagraph",
                   [] {
                       return MakeFlatOdt("", R"(<text:p>kept<text:hidden-paragraph text:condition="ooow:0"/></text:p>)"
                                              R"(<text:p>be<text:span>fore</text:span><text:line-break/><text:hidden-paragraph text:condition="ooow:1"/>after</text:p>)"
                                              R"(<table:table><table:table-row><table:table-cell><text:p>A</text:p>)"
                                              R"(<text:p>gone<text:hidden-paragraph text:condition="ooow:true" text:is-hidden="false"/></text:p></table:table-cell>)"
                                              R"(<table:table-cell><text:p>B</text:p></table:table-cell></table:table-row></table:table>)");
                   },
                   "kept\r\nA\tB\r\n", "", {}},
        ReaderCase{"WhiteSpaceCollapsesButElementsKeepIt",
                   [] { return MakeFlatOdt("", "<text:p>  a \n  b<text:s text:c=\"3\"/>c<text:tab/>d<text:line-break/>e</text:p>"); },
                   "a b   c\td\r\ne\r\n", "", {}},
        ReaderCase{"TrackedDeletionsAndNotesStayOut",
                   [] {
                       return MakeFlatOdt("", R"(<text:tracked-changes><text:changed-region text:id="c1"><text:deletion><text:p>gone</text:p></text:deletion></text:changed-region></text:tracked-changes>)"
                                              R"(<text:p>kept<text:change text:change-id="c1"/><text:note><text:note-body><text:p>note</text:p></text:note-body></text:note></text:p>)");
                   },
                   "kept\r\n", "", {}},
        ReaderCase{"TablesAndLists",
                   [] {
                       return MakeFlatOdt(
                           R"(<text:list-style style:name="L1"><text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1"/></text:list-style>)",
                           R"(<table:table><table:table-row><table:table-cell><text:p>A</text:p></table:table-cell><table:table-cell><text:p>B</text:p></table:table-cell></table:table-row></table:table>)"
                           R"(<text:list text:style-name="L1"><text:list-item><text:p>one</text:p></text:list-item><text:list-item><text:p>two</text:p></text:list-item></text:list>)");
                   },
                   "A\tB\r\n1.\tone\r\n2.\ttwo\r\n", "", {}},
        ReaderCase{"OdtPackage",
                   [] {
                       return MakeZip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                       {"content.xml", std::string("<office:document-content") + testing::OdfNamespaces() +
                                                           R"(><office:body><office:text><text:p text:style-name="Standard">x</text:p></office:text></office:body></office:document-content>)"},
                                       {"styles.xml", std::string("<office:document-styles") + testing::OdfNamespaces() +
                                                          R"(><office:styles><style:default-style style:family="paragraph"><style:text-properties fo:font-size="9pt"/></style:default-style></office:styles></office:document-styles>)"}});
                   },
                   "x\r\n", "x", [](const CharFormat& f) { EXPECT_EQ(f.heightTwips, 180); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tagwright
