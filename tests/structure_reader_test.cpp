// SPDX-License-Identifier: MIT
// Every reader's structure on small documents made in the test: alignment, links, lists,
// headings and table cells, with nesting and merged cells, as a word processor shows them; and
// the text each reader generates for it, marked with its role.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formats/document_file.h"
#include "model/rich_text.h"
#include "support/structure_description.h"
#include "support/zip_builder.h"

namespace tagwright {
namespace {

using testing::DescribeStructure;
using testing::MakeDocx;
using testing::MakeFlatOdt;

struct StructureCase {
    const char* name;
    std::function<std::string()> bytes;
    std::string expected;  // see StructureDescription
};

class StructureReader : public ::testing::TestWithParam<StructureCase> {};

TEST_P(StructureReader, ReadsStructure) {
    EXPECT_EQ(DescribeStructure(ReadDocument(GetParam().bytes(), "document")), GetParam().expected);
}

std::string Name(const ::testing::TestParamInfo<StructureCase>& info) { return info.param.name; }

// The text with the roles its reader gave it: a list label as "L[...]", the tab that ends a
// table cell as "C[...]", a paragraph break as "|".
class RoleDescription : public RunSink {
public:
    void text(std::u16string_view units, const CharFormat& format) override {
        mark(format.role);
        out += Utf16ToUtf8(units);
    }
    void paragraphBreak(const CharFormat& format) override {
        mark(format.role);
        out += "|";
    }
    void mark(TextRole role) {
        if (role == role_) return;
        if (role_ != TextRole::Body) out += "]";
        if (role == TextRole::ListLabel) out += "L[";
        if (role == TextRole::CellSeparator) out += "C[";
        role_ = role;
    }

    std::string out;

private:
    TextRole role_ = TextRole::Body;
};

// The expected text here is a RoleDescription, not a structure.
class TextRoles : public ::testing::TestWithParam<StructureCase> {};

TEST_P(TextRoles, MarkTheTextTheReaderGenerates) {
    RoleDescription description;
    ReadDocument(GetParam().bytes(), "document").writeRuns(description);
    description.mark(TextRole::Body);
    EXPECT_EQ(description.out, GetParam().expected);
}

StructureCase Rtf(const char* name, std::string rtf, std::string expected) {
    return {name, [rtf] { return rtf; }, std::move(expected)};
}

const std::string kRtfLists =
    R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23\levelstartat1{\leveltext\'01\u8226 ?;}{\levelnumbers;}})"
    R"({\listlevel\levelnfc4\levelstartat3{\leveltext\'02\'01.;}{\levelnumbers\'01;}}\listid7}})"
    R"({\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}})";

INSTANTIATE_TEST_SUITE_P(
    Rtf, StructureReader,
    ::testing::Values(
        Rtf("Alignment", R"({\rtf1\pard\qc a\par\qr b\par\pard c\par\qj d})", "{center}a|{right}b|c|{justify}d"),
        Rtf("HyperlinkFieldIsALinkOverItsResult",
            R"({\rtf1 x {\field{\*\fldinst HYPERLINK "http://a.example/" }{\fldrslt {\ul link}}} y})",
            "x <a http://a.example/>link</a> y"),
        Rtf("AnchorMailtoAndOtherFields",
            R"({\rtf1{\field{\*\fldinst HYPERLINK \\l "top"}{\fldrslt up}} {\field{\*\fldinst {HYPERLINK "mailto:a@b.example"}}{\fldrslt mail}} {\field{\*\fldinst PAGE}{\fldrslt 3}}})",
            "<a #top>up</a> <a mailto:a@b.example>mail</a> 3"),
        Rtf("EscapesInsideAQuotedTarget", R"({\rtf1{\field{\*\fldinst HYPERLINK "..\\\\a\\\\b \\"c\\".doc"}{\fldrslt f}}})",
            "<a ..\\a\\b \"c\".doc>f</a>"),
        Rtf("LinkSpansFormatsAndParagraphs", R"({\rtf1{\field{\*\fldinst HYPERLINK "u"}{\fldrslt a{\b b}\par c}} d})",
            "<a u>ab|c</a> d"),
        Rtf("ListTableKindsLevelsAndStart",
            R"({\rtf1)" + kRtfLists + R"(\pard\ls1 {\listtext\'95\tab}one\par\pard\ls1\ilvl1 {\listtext c.\tab}sub\par\pard two})",
            "{L1b}\u2022\tone|{L2na@3}c.\tsub|two"),
        Rtf("ListWithoutListTableIsNumbered", R"({\rtf1\pard\ls5 x})", "{L1n1}x"),
        // A line break stays in its item: the line after it continues the item; so does a
        // paragraph of the list without a label of its own after a labelled item of its level.
        Rtf("LineBreakAndParagraphsInAnItem",
            R"({\rtf1)" + kRtfLists + R"(\pard\ls1 {\listtext\'95\tab}a\line b\par\pard\ls1 more\par\pard\ls1\ilvl1 {\listtext c.\tab}sub\par)"
            R"(\pard\ls1 back\par\pard\ls1 {\listtext\'95\tab}c\par\pard d\line e\par\pard\ls1 f})",
            "{L1b}\u2022\ta|{L1b+}b|{L1b+}more|{L2na@3}c.\tsub|{L1b+}back|{L1b}\u2022\tc|d|e|{L1b}f"),
        Rtf("OlderParagraphNumbering",
            R"({\rtf1\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}a\par\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pnlcrm\pnstart2{\pntxta .}}b\par\pard c})",
            "{L1b}\u00B7\ta|{L1ni@2}1.\tb|c"),
        Rtf("OutlineLevelDirectAndFromHeadingStyle",
            R"({\rtf1{\stylesheet{\s1\outlinelevel0\qc\b heading 1;}}\pard\s1 T\par\pard\outlinelevel1 U\par\pard\outlinelevel9 V})",
            "{center h1}T|{h2}U|V"),
        // Quotations and code by the style sheet's names, in whichever order \s and the
        // paragraph's own words come; a name that holds one of them is none.
        Rtf("QuotationAndCodeStyles",
            R"({\rtf1{\stylesheet{\s0 Normal;}{\s11\li720 Quote;}{\s12 HTML Preformatted;}{\s13 Quote of the day;}})"
            R"(\pard\s11 q\par\pard\qc\s11 r\par\pard\s12   x  y\par\pard\s13 n\par\pard e})",
            "{q}q|{center q}r|{code}  x  y|n|e"),
        Rtf("TableRowsCellsAndAnEmptyCell",
            R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\trowd\cellx1000\cellx2000\pard\intbl \cell d\cell\row\pard after})",
            "{t0r0c0}a\t\u00A6{t0r0c1}b|{t0r1c0}\t\u00A6{t0r1c1}d|after"),
        // A vertical merge's first cell spans the rows down to the first that does not continue
        // it, or to its table's end.
        Rtf("MergedCells",
            R"({\rtf1\trowd\clmgf\cellx1000\clmrg\cellx2000\clvmgf\cellx3000\pard\intbl wide\cell\cell tall\cell\row)"
            R"(\trowd\clvmgf\cellx1000\cellx2000\clvmrg\cellx3000\pard\intbl top\cell b\cell\cell\row)"
            R"(\trowd\clvmrg\cellx1000\cellx2000\cellx3000\pard\intbl\cell c\cell d\cell\row\pard after})",
            "{t0r0c0+c2}wide\t\u00A6{t0r0c2+r2}tall|{t0r1c0+r2}top\t\u00A6{t0r1c1}b|{t0r2c0}\t\u00A6{t0r2c1}c\t\u00A6{t0r2c2}d|after"),
        // Every paragraph of the first cell takes the span, a table nested in it keeps its own.
        Rtf("MergedCellOfParagraphsAndANestedTable",
            R"({\rtf1\trowd\clvmgf\cellx1000\pard\intbl p1\par p2\par\pard\intbl\itap2 in\nestcell)"
            R"({\*\nesttableprops\trowd\cellx500\nestrow}{\nonesttables\par}\pard\intbl\itap1 p3\cell\row)"
            R"(\trowd\clvmrg\cellx1000\pard\intbl\cell\row\pard after})",
            "{t0r0c0+r2}p1|{t0r0c0+r2}p2|{t1r0c0}in|{t0r0c0+r2}p3|{t0r1c0}|after"),
        // Rows that part their cells at other edges (\cellx from each row's \trleft) share the
        // columns of all the table's edges, those 20 twips apart or less as one; \trhdr marks
        // header rows at the table's top.
        Rtf("CellsByTheirEdgesAndHeaderRows",
            R"({\rtf1\trowd\trhdr\cellx3010\cellx6000\pard\intbl a\cell b\cell\row)"
            R"(\trowd\trleft-100\cellx900\cellx2900\cellx4505\cellx5900\pard\intbl c\cell d\cell e\cell f\cell\row)"
            R"(\trowd\trhdr\cellx6000\pard\intbl late\cell\row\pard after})",
            "{t0r0c0+c2H}a\t\u00A6{t0r0c2+c2H}b|{t0r1c0}c\t\u00A6{t0r1c1}d\t\u00A6{t0r1c2}e\t\u00A6{t0r1c3}f|{t0r2c0+c4}late|after"),
        Rtf("NestedTable",
            R"({\rtf1\trowd\cellx4000\pard\intbl outer\par\pard\intbl\itap2 in1\nestcell in2\nestcell)"
            R"({\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par}\pard\intbl\itap1 \cell\row})",
            "{t0r0c0}outer|{t1r0c0}in1\t\u00A6{t1r0c1}in2|{t0r0c0}|")),
    Name);

// A label of any shape is the label, blanks and tab included; a cell's tab is one, an empty
// cell's too when it begins its row; a tab of the document's own is its text.
INSTANTIATE_TEST_SUITE_P(
    Rtf, TextRoles,
    ::testing::Values(
        Rtf("BulletNumberAndRomanLabels",
            R"({\rtf1)" + kRtfLists + R"(\pard\ls1 {\listtext\'95\tab}one\par\pard\ls1 {\listtext 12.\tab}two\par)"
            R"(\pard\ls1 {\listtext (viii)\tab}three\par\pard a\tab b})",
            "L[\u2022\t]one|L[12.\t]two|L[(viii)\t]three|a\tb"),
        Rtf("LabelBehindBlanksAndOlderNumbering",
            R"({\rtf1\pard\ls1 {\listtext\pard\plain\f0   1.2.\tab}deep\par)"
            R"(\pard{\pntext\f0 iv)\tab}{\*\pn\pnlvlbody\pnlcrm{\pntxta )}}old})",
            "L[  1.2.\t]deep|L[iv)\t]old"),
        Rtf("CellTabsAndEmptyCells",
            R"({\rtf1\trowd\cellx1000\cellx2000\cellx3000\pard\intbl a\cell\cell c\cell\row)"
            R"(\trowd\cellx1000\cellx2000\pard\intbl\cell d\cell\row\pard after})",
            "aC[\t]c|C[\t]d|after")),
    Name);

std::string Run(const std::string& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }
std::string Paragraph(const std::string& content, const std::string& properties = {}) {
    return "<w:p><w:pPr>" + properties + "</w:pPr>" + content + "</w:p>";
}
std::string Cell(const std::string& content, const std::string& properties = {}) {
    return "<w:tc><w:tcPr>" + properties + "</w:tcPr>" + content + "</w:tc>";
}

const std::string kDocxStyles =
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Centered"><w:pPr><w:jc w:val="center"/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Titre1"><w:name w:val="Heading 1"/><w:pPr><w:outlineLvl w:val="0"/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Titre2"><w:name w:val="heading 2"/><w:basedOn w:val="Centered"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="ListBullet"><w:pPr><w:numPr><w:numId w:val="4"/></w:numPr></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="IntenseQuote"><w:name w:val="Intense Quote"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="MyQuote"><w:name w:val="My quote"/><w:basedOn w:val="IntenseQuote"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="HTMLPreformatted"><w:name w:val="HTML Preformatted"/></w:style>)";

const std::string kDocxNumbering =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl>)"
    R"x(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="lowerLetter"/><w:lvlText w:val="%2)"/><w:suff w:val="space"/></w:lvl></w:abstractNum>)x"
    R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:numFmt w:val="bullet"/><w:lvlText w:val="•"/></w:lvl></w:abstractNum>)"
    R"x(<w:abstractNum w:abstractNumId="2"><w:lvl w:ilvl="0"><w:start w:val="8"/><w:numFmt w:val="lowerRoman"/><w:lvlText w:val="(%1)"/></w:lvl>)x"
    R"(<w:lvl w:ilvl="1"><w:start w:val="2"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%1.%2."/></w:lvl></w:abstractNum>)"
    R"(<w:num w:numId="3"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="1"><w:startOverride w:val="4"/></w:lvlOverride></w:num>)"
    R"(<w:num w:numId="4"><w:abstractNumId w:val="1"/></w:num><w:num w:numId="5"><w:abstractNumId w:val="2"/></w:num></w:numbering>)";

const std::string kDocxRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://site.example/" TargetMode="External"/>)"
    R"(</Relationships>)";

std::string Listed(int level, const std::string& text, int numId = 3) {
    return Paragraph(Run(text), "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" +
                                    std::to_string(numId) + "\"/></w:numPr>");
}

StructureCase Docx(const char* name, std::string body, std::string expected) {
    return {name,
            [body] {
                return MakeDocx(body, kDocxStyles,
                                {{"word/numbering.xml", kDocxNumbering}, {"word/_rels/document.xml.rels", kDocxRelationships}});
            },
            std::move(expected)};
}

INSTANTIATE_TEST_SUITE_P(
    Docx, StructureReader,
    ::testing::Values(
        Docx("AlignmentDirectAndFromStyle",
             Paragraph(Run("a"), R"(<w:jc w:val="right"/>)") + Paragraph(Run("b"), R"(<w:pStyle w:val="Centered"/>)") +
                 Paragraph(Run("c"), R"(<w:pStyle w:val="Centered"/><w:jc w:val="both"/>)") + Paragraph(Run("d"), R"(<w:jc w:val="start"/>)"),
             "{right}a|{center}b|{justify}c|d|"),
        // A line break is a paragraph break in the text; both lines are the paragraph's.
        // By the style's name through its chain, not its id.
        Docx("QuotationAndCodeStyles",
             Paragraph(Run("q"), R"(<w:pStyle w:val="IntenseQuote"/>)") + Paragraph(Run("m"), R"(<w:pStyle w:val="MyQuote"/>)") +
                 Paragraph(Run("  x"), R"(<w:pStyle w:val="HTMLPreformatted"/>)") + Paragraph(Run("e")),
             "{q}q|{q}m|{code}  x|e|"),
        Docx("LineBreakInACellKeepsTheRecord",
             "<w:tbl><w:tr>" + Cell(Paragraph(Run("a"))) +
                 Cell(Paragraph(Run("b") + "<w:r><w:br/></w:r>" + Run("c"), R"(<w:jc w:val="center"/>)")) + "</w:tr></w:tbl>",
             "{t0r0c0}a\t\u00A6{center t0r0c1}b|{center t0r0c1}c|"),
        // A style named "heading N" without an outline level is a heading all the same; the
        // chain brings its alignment.
        Docx("HeadingsFromStylesAndOutlineLevel",
             Paragraph(Run("A"), R"(<w:pStyle w:val="Titre1"/>)") + Paragraph(Run("B"), R"(<w:pStyle w:val="Titre2"/>)") +
                 Paragraph(Run("C"), R"(<w:outlineLvl w:val="2"/>)") + Paragraph(Run("D"), R"(<w:outlineLvl w:val="9"/>)"),
             "{h1}A|{center h2}B|{h3}C|D|"),
        Docx("HyperlinksByRelationshipAnchorAndFields",
             Paragraph(R"(<w:hyperlink r:id="rId9">)" + Run("site") + "</w:hyperlink>" + Run(" and ") +
                       R"(<w:hyperlink w:anchor="top">)" + Run("up") + "</w:hyperlink>") +
                 Paragraph(R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> HYPERLINK "http://f.example/" \o "tip" </w:instrText></w:r>)"
                           R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r>)" +
                           Run("fld") + R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)" + Run(" x")) +
                 Paragraph(R"(<w:fldSimple w:instr=" HYPERLINK &quot;mailto:a@b.example&quot; ">)" + Run("mail") + "</w:fldSimple>"),
             "<a https://site.example/>site</a> and <a #top>up</a>|<a http://f.example/>fld</a> x|<a mailto:a@b.example>mail</a>|"),
        Docx("LineBreakInAnItemContinuesIt",
             Paragraph(Run("a") + "<w:r><w:br/></w:r>" + Run("b"), "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"3\"/></w:numPr>") +
                 Listed(1, "c") + Listed(0, "r", 5),
             "{L2na@4}d) a|{L2na@4+}b|{L2na@4}e) c|{L1ni@8}(viii)\tr|"),
        // A deleted paragraph mark joins the item to the next paragraph, as accepting the change
        // does: its label goes, and it takes no number.
        Docx("DeletedParagraphMarkDropsTheLabel",
             Paragraph("<w:del><w:r><w:delText>old</w:delText></w:r></w:del>",
                       R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="3"/></w:numPr><w:rPr><w:del w:id="1" w:author="a"/></w:rPr>)") +
                 Listed(0, "next"),
             "{L1n1}1.\tnext|"),
        Docx("ListsByNumberingAndStyle",
             Listed(0, "one") + Listed(1, "sub") + Paragraph(Run("item"), R"(<w:pStyle w:val="ListBullet"/>)"),
             "{L1n1}1.\tone|{L2na@4}d) sub|{L1b}\u2022\titem|"),
        // "tall" spans to the table's end, "a" has no cell below that continues it.
        Docx("TableWithGridSpanAndVerticalMerge",
             "<w:tbl><w:tr>" + Cell(Paragraph(Run("wide")), R"(<w:gridSpan w:val="2"/>)") +
                 Cell(Paragraph(Run("tall")), R"(<w:vMerge w:val="restart"/>)") + "</w:tr><w:tr>" +
                 Cell(Paragraph(Run("a")), R"(<w:vMerge w:val="restart"/>)") + Cell("<w:p/>") +
                 Cell("<w:p/>", R"(<w:vMerge w:val="continue"/>)") + "</w:tr><w:tr>" + Cell(Paragraph(Run("b"))) +
                 Cell("<w:p/>") + Cell("<w:p/>", "<w:vMerge/>") + "</w:tr></w:tbl>" + Paragraph(Run("after")),
             "{t0r0c0+c2}wide\t\u00A6{t0r0c2+r3}tall|{t0r1c0}a|{t0r2c0}b|after|"),
        // w:gridBefore starts a row further right, w:gridAfter leaves its end empty; a grid
        // column a fine line wide (10 twips here) is no column of its own.
        Docx("CellsWhereTheGridShowsThem",
             R"(<w:tbl><w:tblGrid><w:gridCol w:w="1000"/><w:gridCol w:w="10"/><w:gridCol w:w="1000"/><w:gridCol w:w="1000"/></w:tblGrid>)"
             R"(<w:tr><w:trPr><w:gridBefore w:val="2"/><w:wBefore w:w="1010" w:type="dxa"/></w:trPr>)" +
                 Cell(Paragraph(Run("a"))) + Cell(Paragraph(Run("b"))) + "</w:tr>" +
                 R"(<w:tr><w:trPr><w:gridAfter w:val="1"/></w:trPr>)" + Cell(Paragraph(Run("wide")), R"(<w:gridSpan w:val="2"/>)") +
                 Cell(Paragraph(Run("c"))) + "</w:tr><w:tr>" + Cell(Paragraph(Run("d")), R"(<w:gridSpan w:val="2"/>)") +
                 Cell(Paragraph(Run("e")), R"(<w:gridSpan w:val="2"/>)") + "</w:tr></w:tbl>",
             "{t0r0c1}a\t\u00A6{t0r0c2}b|{t0r1c0}wide\t\u00A6{t0r1c1}c|{t0r2c0}d\t\u00A6{t0r2c1+c2}e|"),
        // Word repeats the rows of w:tblHeader at the table's top; one below a body row is none.
        Docx("HeaderRows",
             "<w:tbl><w:tr><w:trPr><w:tblHeader/></w:trPr>" + Cell(Paragraph(Run("h1"))) +
                 "</w:tr><w:tr><w:trPr><w:tblHeader w:val=\"true\"/></w:trPr>" + Cell(Paragraph(Run("h2"))) +
                 "</w:tr><w:tr><w:trPr><w:tblHeader w:val=\"0\"/></w:trPr>" + Cell(Paragraph(Run("body"))) +
                 "</w:tr><w:tr><w:trPr><w:tblHeader/></w:trPr>" + Cell(Paragraph(Run("late"))) + "</w:tr></w:tbl>",
             "{t0r0c0H}h1|{t0r1c0H}h2|{t0r2c0}body|{t0r3c0}late|"),
        Docx("NestedTable",
             "<w:tbl><w:tr>" +
                 Cell(Paragraph(Run("x")) + "<w:tbl><w:tr>" + Cell(Paragraph(Run("p"))) + Cell(Paragraph(Run("q"))) +
                      "</w:tr></w:tbl><w:p/>") +
                 "</w:tr></w:tbl>",
             "{t0r0c0}x|{t1r0c0}p\t\u00A6{t1r0c1}q|{t0r0c0}|")),
    Name);

INSTANTIATE_TEST_SUITE_P(
    Docx, TextRoles,
    ::testing::Values(
        // A label of several levels shows each in its own format, as Word does.
        Docx("LabelsWithTheirTabOrSpace",
             Listed(0, "one") + Listed(1, "sub") + Paragraph(Run("item"), R"(<w:pStyle w:val="ListBullet"/>)") +
                 Listed(0, "roman", 5) + Listed(1, "deep", 5) + Paragraph(Run("a") + "<w:r><w:tab/></w:r>" + Run("b")),
             "L[1.\t]one|L[d) ]sub|L[\u2022\t]item|L[(viii)\t]roman|L[viii.2.\t]deep|a\tb|"),
        Docx("CellTabsAndEmptyCells",
             "<w:tbl><w:tr>" + Cell(Paragraph(Run("a"))) + Cell("<w:p/>") + Cell(Paragraph(Run("c"))) + "</w:tr><w:tr>" +
                 Cell("<w:p/>") + Cell(Paragraph(Run("d"))) + "</w:tr></w:tbl>",
             "aC[\t]c|C[\t]d|")),
    Name);

const std::string kOdtStyles =
    R"(<style:style style:name="C" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>)"
    R"(<style:style style:name="C2" style:family="paragraph" style:parent-style-name="C"/>)"
    R"(<style:style style:name="R" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>)"
    R"(<text:list-style style:name="LN"><text:list-level-style-number text:level="1" style:num-format="i" text:start-value="2" style:num-suffix="."/>)"
    R"(<text:list-level-style-bullet text:level="2" text:bullet-char="•"/></text:list-style>)"
    R"x(<text:list-style style:name="LR"><text:list-level-style-number text:level="1" style:num-format="i" text:start-value="8" style:num-prefix="(" style:num-suffix=")"/>)x"
    R"(<text:list-level-style-number text:level="2" style:num-format="1" text:display-levels="2" style:num-suffix="."/></text:list-style>)"
    R"(<style:style style:name="Quotations" style:family="paragraph"/>)"
    R"(<style:style style:name="Q1" style:family="paragraph" style:parent-style-name="Quotations"/>)"
    R"(<style:style style:name="Preformatted_20_Text" style:display-name="Preformatted Text" style:family="paragraph"/>)";

StructureCase Odt(const char* name, std::string body, std::string expected) {
    return {name, [body] { return MakeFlatOdt(kOdtStyles, body); }, std::move(expected)};
}

INSTANTIATE_TEST_SUITE_P(
    Odt, StructureReader,
    ::testing::Values(
        Odt("HeadingAlignmentAndLink",
            R"(<text:h text:outline-level="2" text:style-name="C2">Head</text:h><text:p text:style-name="R">a <text:a xlink:href="http://o.example/">link</text:a></text:p><text:h>H</text:h>)",
            "{center h2}Head|{right}a <a http://o.example/>link</a>|{h1}H|"),
        Odt("QuotationAndCodeStyles",
            R"(<text:p text:style-name="Q1">q</text:p><text:p text:style-name="Preformatted_20_Text">x<text:s text:c="2"/>y</text:p><text:p>e</text:p>)",
            "{q}q|{code}x  y|e|"),
        Odt("LineBreakKeepsTheRecord", R"(<text:p text:style-name="C">a<text:line-break/>b</text:p>)", "{center}a|{center}b|"),
        Odt("NestedListsWithTheirStyle",
            R"(<text:list text:style-name="LN"><text:list-item><text:p>one</text:p><text:list><text:list-item><text:p>sub</text:p></text:list-item></text:list></text:list-item></text:list><text:p>after</text:p>)",
            "{L1ni@2}ii.\tone|{L2b}\u2022\tsub|after|"),
        // An item's later paragraphs, the one after a nested list and the lines after a line
        // break continue it; a header item has no label and starts an item all the same.
        Odt("ItemOfParagraphsNestingAndALineBreak",
            R"(<text:list text:style-name="LN"><text:list-item><text:p>one</text:p><text:p>more<text:line-break/>line</text:p>)"
            R"(<text:list><text:list-item><text:p>sub</text:p></text:list-item></text:list><text:p>back</text:p></text:list-item>)"
            R"(<text:list-item><text:p>two</text:p></text:list-item><text:list-header><text:p>head</text:p></text:list-header></text:list>)",
            "{L1ni@2}ii.\tone|{L1ni@2+}more|{L1ni@2+}line|{L2b}\u2022\tsub|{L1ni@2+}back|{L1ni@2}iii.\ttwo|{L1ni@2}head|"),
        Odt("TableWithSpans",
            R"(<table:table><table:table-row><table:table-cell table:number-columns-spanned="2"><text:p>wide</text:p></table:table-cell><table:covered-table-cell/>)"
            R"(<table:table-cell table:number-rows-spanned="2"><text:p>tall</text:p></table:table-cell></table:table-row>)"
            R"(<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell><table:table-cell><text:p>b</text:p></table:table-cell><table:covered-table-cell/></table:table-row></table:table>)",
            "{t0r0c0+c2}wide\t\u00A6{t0r0c2+r2}tall|{t0r1c0}a\t\u00A6{t0r1c1}b|"),
        // The tab that ends a covered cell at the start of a row is that cell's, as in RTF.
        Odt("RowBeginningWithACoveredCell",
            R"(<table:table><table:table-row><table:table-cell table:number-rows-spanned="2"><text:p>tall</text:p></table:table-cell>)"
            R"(<table:table-cell><text:p>b</text:p></table:table-cell></table:table-row>)"
            R"(<table:table-row><table:covered-table-cell/><table:table-cell><text:p>c</text:p></table:table-cell></table:table-row></table:table>)",
            "{t0r0c0+r2}tall\t\u00A6{t0r0c1}b|{t0r1c0}\t\u00A6{t0r1c1}c|"),
        // A repeated cell or row stands for as many; the rows of table:table-header-rows are
        // header rows.
        Odt("HeaderRowsAndRepeats",
            R"(<table:table><table:table-header-rows><table:table-row><table:table-cell><text:p>h</text:p></table:table-cell>)"
            R"(<table:table-cell table:number-columns-repeated="2"><text:p/></table:table-cell><table:table-cell><text:p>i</text:p></table:table-cell>)"
            R"(</table:table-row></table:table-header-rows><table:table-row table:number-rows-repeated="3"><table:table-cell><text:p/></table:table-cell></table:table-row>)"
            R"(<table:table-row><table:table-cell><text:p>body</text:p></table:table-cell></table:table-row></table:table>)",
            "{t0r0c0H}h\t\u00A6{t0r0c3H}i|{t0r1c0}|{t0r4c0}body|")),
    Name);

INSTANTIATE_TEST_SUITE_P(
    Odt, TextRoles,
    ::testing::Values(
        Odt("LabelsOfEachKind",
            R"(<text:list text:style-name="LN"><text:list-item><text:p>one</text:p><text:list><text:list-item><text:p>sub</text:p></text:list-item></text:list></text:list-item></text:list>)"
            R"(<text:list text:style-name="LR"><text:list-item><text:p>roman</text:p><text:list><text:list-item><text:p>deep</text:p></text:list-item></text:list></text:list-item></text:list>)"
            R"(<text:p>a<text:tab/>b</text:p>)",
            "L[ii.\t]one|L[\u2022\t]sub|L[(viii)\t]roman|L[viii.1.\t]deep|a\tb|"),
        Odt("CellTabsAndEmptyCells",
            R"(<table:table><table:table-row><table:table-cell><text:p>a</text:p></table:table-cell><table:table-cell><text:p/></table:table-cell>)"
            R"(<table:table-cell><text:p>c</text:p></table:table-cell></table:table-row><table:table-row><table:table-cell><text:p/></table:table-cell>)"
            R"(<table:table-cell><text:p>d</text:p></table:table-cell></table:table-row></table:table>)",
            "aC[\t]c|C[\t]d|")),
    Name);

StructureCase Html(const char* name, std::string html, std::string expected) {
    return {name, [html] { return "<html><body>" + html + "</body></html>"; }, std::move(expected)};
}

INSTANTIATE_TEST_SUITE_P(
    Html, StructureReader,
    ::testing::Values(
        Html("AlignmentHeadingsAndLinks",
             R"(<p align="center">c</p><div style="color: red; text-align: right">r</div><center>m</center><h2>H</h2><p>a <a href="http://h.example/">link</a> b</p>)",
             "{center}c|{right}r|{center}m|{h2}H|a <a http://h.example/>link</a> b"),
        // Style sheet rules by specificity, then order; above align, below the style attribute;
        // inherited by the blocks inside.
        Html("TextAlignFromTheStyleSheet",
             R"(<style>p { text-align: right } .c { text-align: center } #j { text-align: justify } div p.c { text-align: left }
                .o { text-align: center } .o { text-align: justify }</style>
                <p>r</p><p class="c">c</p><p class="c" id="j">j</p><div><p class="c">l</p></div>
                <p class="c" style="text-align: justify">s</p><p class="c" align="left">a</p><blockquote class="c"><div>i</div></blockquote>
                <h3 class="o">o</h3>)",
             "{right}r|{center}c|{justify}j|l|{justify}s|{center}a|{center q}i|{justify h3}o"),
        // Quotations nest, with the author the HTML writer names; a <pre> is a code block whose
        // lines keep their blanks, with the language of its class or of the <code> inside.
        Html("QuotationsAndCodeBlocks",
             R"(<blockquote data-author="Anna"><p>a</p><blockquote><p>b</p></blockquote><p>c</p></blockquote><blockquote><p>d</p></blockquote>)"
             R"(<pre>x  y
  [z]</pre><pre><code class="hljs language-php">p</code></pre><p>e</p>)",
             "{q=Anna}a|{q=Anna q}b|{q=Anna}c|{q}d|{code}x  y|{code}  [z]|{code=php}p|e"),
        Html("TableBeginsLeftAligned", R"(<div align="center">c<table><tr><td>x</td><td align="right">y</td></tr></table></div>)",
             "{center}c|{t0r0c0}x\t\u00A6{right t0r0c1}y"),
        Html("NestedListsWithKindStyleAndStart", R"(<ul><li>one<ol type="a" start="3"><li>sub</li></ol></li></ul><p>after</p>)",
             "{L1b}\u2022\tone|{L2na@3}c.\tsub|after"),
        // Google Docs' shape: the label goes with the item's first text, not into a paragraph
        // of its own; the item's later paragraphs continue it.
        Html("ItemsHoldingBlocks",
             "<ol><li>\n<p>one</p>\n<p>more</p></li><li><div><span>two</span></div></li><li></li></ol>",
             "{L1n1}1.\tone|{L1n1+}more|{L1n1}2.\ttwo|{L1n1}3.\t"),
        Html("ItemHoldingAListAndALineBreak", "<ul><li><p>a<br>b</p><ul><li>sub</li></ul>back</li><li><ol><li>x</li></ol></li></ul>",
             "{L1b}\u2022\ta|{L1b+}b|{L2b}\u2022\tsub|{L1b+}back|{L1b}\u2022\t|{L2n1}1.\tx"),
        Html("CountingStylesFromTypeStyleAndStyleSheet",
             "<style>ol.r { list-style: upper-roman inside }</style><ol type=\"A\"><li>x</li></ol><ol class=\"r\" start=\"3\"><li>y</li></ol>"
             "<ol><li style=\"list-style-type:lower-alpha\">z</li><li type=\"i\">w</li></ol><ul style=\"list-style-type:decimal\"><li>v</li></ul>",
             "{L1nA}A.\tx|{L1nI@3}III.\ty|{L1na}a.\tz|{L1ni}ii.\tw|{L1n1}1.\tv"),
        // Word writes the lists it numbers as paragraphs, with mso-list's level and the label it drew.
        Html("WordListParagraphs",
             "<p style='mso-list:l0 level1 lfo1'><![if !supportLists]><span style='mso-list:Ignore'>b)<span>&nbsp;</span></span><![endif]>x</p>"
             "<p style='mso-list:l0 level2 lfo1'><![if !supportLists]>\u00B7&nbsp;<![endif]>y</p>"
             "<p style='mso-list:l0 level1 lfo1'><![if !supportLists]>iv.&nbsp;<![endif]>z</p><p>after</p>",
             "{L1na}b)\u00A0x|{L2b}\u00B7\u00A0y|{L1ni}iv.\u00A0z|after"),
        Html("TableWithSpans",
             R"(<table><tr><td colspan="2">wide</td><td rowspan="2">tall</td></tr><tr><td>a</td><td>b</td></tr></table>)",
             "{t0r0c0+c2}wide\t\u00A6{t0r0c2+r2}tall|{t0r1c0}a\t\u00A6{t0r1c1}b"),
        // A cell a row span covers from above moves the row's next cells right.
        Html("RowSpanMovesTheCellsBelow",
             R"(<table><tr><td>a</td><td rowspan="2">tall</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>)",
             "{t0r0c0}a\t\u00A6{t0r0c1+r2}tall\t\u00A6{t0r0c2}b|{t0r1c0}c\t\u00A6{t0r1c2}d"),
        // Rows of <thead>, and a table's first row that begins with <th>, are header rows; a
        // row below that begins with <th> has a heading for the row.
        Html("HeaderRows",
             "<table><thead><tr><td>h</td></tr></thead><tbody><tr><th>t</th><td>x</td></tr></tbody></table>"
             "<table><tr><th>a</th><th>b</th></tr><tr><th>c</th><td>d</td></tr></table>",
             "{t0r0c0H}h|{t0r1c0}t\t\u00A6{t0r1c1}x|{t1r0c0H}a\t\u00A6{t1r0c1H}b|{t1r1c0}c\t\u00A6{t1r1c1}d"),
        // The outer row's next cell follows the nested row's last cell on its line, as the
        // text has always laid it out.
        Html("NestedTable", R"(<table><tr><td>x<table><tr><td>p</td><td>q</td></tr></table></td><td>y</td></tr></table>)",
             "{t0r0c0}x|{t1r0c0}p\t\u00A6{t1r0c1}q\t\u00A6{t0r0c1}y")),
    Name);

INSTANTIATE_TEST_SUITE_P(
    Html, TextRoles,
    ::testing::Values(
        // Word's label of a list it writes as paragraphs, between its markers for readers that draw no lists.
        Html("WordLabelBetweenItsMarkers",
             "<p class=MsoListParagraph><![if !supportLists]><span>1.<span>&nbsp;&nbsp;</span></span><![endif]>item</p><p>a<![if c]>b</p>",
             "L[1.\u00A0\u00A0]item|ab"),
        Html("BulletAndNumberLabels", R"(<ul><li>one</li></ul><ol start="7"><li>seven</li><li>eight</li></ol>)",
             "L[\u2022\t]one|L[7.\t]seven|L[8.\t]eight"),
        Html("CellTabsAndEmptyCells", R"(<table><tr><td>a</td><td></td><td>c</td></tr><tr><td></td><td>d</td></tr></table>)",
             "aC[\t]c|C[\t]d")),
    Name);

// Which list each paragraph is in, as "paragraph:list" for the list paragraphs: two lists in a
// row stay two, a nested list is part of the one around it.
class ListIdDescription : public RunSink {
public:
    void text(std::u16string_view, const CharFormat&) override {}
    void paragraphBreak(const CharFormat&) override { ++paragraph_; }
    void paragraphFormat(const ParagraphFormat& format) override {
        if (format.inList()) out += (out.empty() ? "" : " ") + std::to_string(paragraph_) + ":" + std::to_string(format.list.id);
    }

    std::string out;

private:
    int paragraph_ = 0;
};

class ListIds : public ::testing::TestWithParam<StructureCase> {};

TEST_P(ListIds, TellListsApart) {
    ListIdDescription description;
    ReadDocument(GetParam().bytes(), "document").writeRuns(description);
    EXPECT_EQ(description.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ListIds,
    ::testing::Values(
        Html("HtmlListsInARowAndNested", "<ol><li>a<ul><li>b</li></ul></li></ol><ol><li>c</li></ol><p>x</p><ul><li>d</li></ul>",
             "0:1 1:1 2:2 4:3"),
        Odt("OdtListsInARowAndOneThatContinues",
            R"(<text:list text:style-name="LN"><text:list-item><text:p>a</text:p><text:list><text:list-item><text:p>b</text:p></text:list-item></text:list></text:list-item></text:list>)"
            R"(<text:list text:style-name="LN"><text:list-item><text:p>c</text:p></text:list-item></text:list>)"
            R"(<text:list text:style-name="LN" text:continue-numbering="true"><text:list-item><text:p>d</text:p></text:list-item></text:list>)",
            "0:1 1:1 2:2 3:2"),
        Docx("DocxNumberingDefinitionsInARow", Listed(0, "a") + Listed(0, "b", 5) + Listed(1, "c", 5), "0:0 1:2 2:2"),
        Rtf("RtfListsInARow", R"({\rtf1)" + kRtfLists + R"(\pard\ls1 a\par\pard\ls1\ilvl1 b\par\pard\ls2 c})", "0:7 1:7 2:2")),
    Name);

// The space before and after each paragraph, in twips: direct, from the style (and its chain)
// and the document's defaults, kept to a paragraph's first line before and its last after.
class SpacingReader : public ::testing::TestWithParam<StructureCase> {};

TEST_P(SpacingReader, ReadsTheSpaceBeforeAndAfterParagraphs) {
    EXPECT_EQ(DescribeStructure(ReadDocument(GetParam().bytes(), "document"), /*spacing=*/true), GetParam().expected);
}

const std::string kDocxSpacingStyles =
    R"(<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after="160" w:line="259"/></w:pPr></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Spaced"><w:pPr><w:spacing w:before="240"/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Tight"><w:basedOn w:val="Spaced"/><w:pPr><w:contextualSpacing/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Auto"><w:pPr><w:spacing w:beforeAutospacing="1" w:afterAutospacing="1"/></w:pPr></w:style>)";

StructureCase SpacedDocx(const char* name, std::string body, std::string expected) {
    return {name, [body] { return MakeDocx(body, kDocxSpacingStyles); }, std::move(expected)};
}

StructureCase SpacedOdt(const char* name, std::string body, std::string expected) {
    static const std::string styles =
        R"(<style:default-style style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.1in"/></style:default-style>)"
        R"(<style:style style:name="P" style:family="paragraph"><style:paragraph-properties fo:margin-top="12pt" fo:margin-bottom="0.5cm"/></style:style>)"
        R"(<style:style style:name="P2" style:family="paragraph" style:parent-style-name="P"><style:paragraph-properties fo:margin-top="0cm"/></style:style>)";
    return {name, [body] { return MakeFlatOdt(styles, body); }, std::move(expected)};
}

INSTANTIATE_TEST_SUITE_P(
    Readers, SpacingReader,
    ::testing::Values(
        Rtf("RtfDirectAndFromTheStyleSheet",
            R"({\rtf1{\stylesheet{\s0 Normal;}{\s1\sb240\sa120 Spaced;}}\pard\s1 a\par\pard\s1\sa0 b\par\pard\sb60\sa80 c\line d\par)"
            R"(\pard\sb100\sa100\sbauto1\saauto0 e\par})",
            "{sb240 sa120}a|{sb240}b|{sb60}c|{sa80}d|{sb280 sa100}e|"),
        SpacedDocx("DocxDefaultsStylesAutospacingAndContextualSpacing",
                   Paragraph(Run("a")) + Paragraph(Run("b"), R"(<w:pStyle w:val="Spaced"/>)") +
                       Paragraph(Run("c"), R"(<w:pStyle w:val="Auto"/>)") + Paragraph(Run("d"), R"(<w:pStyle w:val="Tight"/>)") +
                       Paragraph(Run("e"), R"(<w:pStyle w:val="Tight"/>)") +
                       Paragraph(Run("f") + "<w:r><w:br/></w:r>" + Run("g"), R"(<w:spacing w:before="100" w:after="0"/>)"),
                   "{sa160}a|{sb240 sa160}b|{sb280 sa280}c|{sb240 sa160}d|{sa160}e|{sb100}f|g|"),
        SpacedOdt("OdtMarginsThroughTheParentAndTheDefaultStyle",
                  R"(<text:p>a</text:p><text:p text:style-name="P">b</text:p><text:h text:style-name="P2">c</text:h>)",
                  "{sa144}a|{sb240 sa283}b|{h1 sa283}c|"),
        Html("HtmlMarginsDefaultsStyleAndStyleSheet",
             "<style>.x{margin-bottom:18pt}</style><p>a</p><p style='margin:6pt 0 0'>b<br>c</p><div>d</div><h2>e</h2>"
             "<div class=x>f</div>",
             "{sb240 sa240}a|{sb120}b|c|d|{h2 sb299 sa299}e|{sa360}f")),
    Name);

}  // namespace
}  // namespace tagwright
