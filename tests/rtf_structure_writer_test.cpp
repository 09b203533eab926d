// SPDX-License-Identifier: MIT
// The RTF writer keeps a document's structure: links, alignment, headings, lists and tables
// read back from the written file as they were, for small documents and every corpus file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/document_file.h"
#include "formats/html/html_reader.h"
#include "formats/rtf/rtf_reader.h"
#include "formats/rtf/rtf_writer.h"
#include "fuzz/run_recorder.h"
#include "model/rich_text.h"
#include "support/char_format_printer.h"
#include "support/corpus_documents.h"
#include "support/structure_description.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

namespace fs = std::filesystem;

RichText FromHtml(const std::string& body) {
    RichText document;
    ReadHtml("<html><body>" + body + "</body></html>", document);
    return document;
}

RichText ReadBack(const RichText& document) {
    RichText read;
    ReadRtf(WriteRtf(document), read);
    return read;
}

// The text and its formats as runs, as RTF holds them: heights in half points (the writer cuts
// down to the half point below), the tab that ends a table cell in no format but its role (RTF
// ends a cell with \cell, which has none, and the reader gives that tab the next cell's format),
// a label outside list items as text (a word processor would drop a {\listtext} there), and a
// link's look as the color and underline it shows (the writer names no character style).
class AsRtfHoldsIt : public RunRecorder {
public:
    void text(std::u16string_view units, const CharFormat& format) override {
        CharFormat held = InHalfPoints(format);
        if (held.role == TextRole::ListLabel && !inListItem_) held.role = TextRole::Body;
        RunRecorder::text(units, held);
    }
    void paragraphBreak(const CharFormat& format) override {
        RunRecorder::paragraphBreak(InHalfPoints(format));
        inListItem_ = false;
    }
    void paragraphFormat(const ParagraphFormat& format) override {
        RunRecorder::paragraphFormat(format);
        inListItem_ = format.inList();
    }
    void cellBoundary() override {
        inListItem_ = false;
        if (runs.empty() || runs.back().isBreak || !runs.back().text.ends_with(u'\t')) return;
        runs.back().text.pop_back();
        if (runs.back().text.empty()) runs.pop_back();
        CharFormat separator;
        separator.role = TextRole::CellSeparator;
        RunRecorder::text(u"\t", separator);
    }

private:
    static CharFormat InHalfPoints(CharFormat format) {
        format.heightTwips -= format.heightTwips % 10;
        format.linkStyle = false;
        return format;
    }

    bool inListItem_ = false;
};

std::vector<RunRecorder::Run> Runs(const RichText& document) {
    AsRtfHoldsIt recorder;
    document.writeRuns(recorder);
    return recorder.runs;
}

// What RTF cannot say the same way, set aside in both descriptions: a table with no text has no paragraph to write, so
// tables are numbered in the order they show; a field ends with its cell, so a link over the
// tab between two cells ends in front of it.
std::string Comparable(const std::string& description) {
    static const std::regex kLinkOverCellEnd("\t\u00A6(\\{[^}]*\\})</a>");
    static const std::regex kTable(R"(([{ ])t([0-9]+)r)");
    // A paragraph that continues its list item is written as the item's next line, and a
    // paragraph's lines have no space between them.
    static const std::regex kSpaceAfterALineEnds(R"( sa[0-9]+(\}[^{|]*\|\{L[0-9]+[bn][^ }]*\+))");
    static const std::regex kSpaceBeforeALine(R"((\{L[0-9]+[bn][^ }]*\+[^}]*?) sb[0-9]+)");
    std::string out = std::regex_replace(description, kLinkOverCellEnd, "</a>\t\u00A6$1");
    out = std::regex_replace(std::regex_replace(out, kSpaceAfterALineEnds, "$1"), kSpaceBeforeALine, "$1");
    std::unordered_map<std::string, std::size_t> numbers;
    std::string renumbered;
    auto from = out.cbegin();
    for (std::sregex_iterator it(out.begin(), out.end(), kTable), end; it != end; ++it) {
        renumbered.append(from, (*it)[0].first);
        const std::size_t number = numbers.try_emplace((*it)[2].str(), numbers.size()).first->second;
        renumbered += (*it)[1].str() + "t" + std::to_string(number) + "r";
        from = (*it)[0].second;
    }
    renumbered.append(from, out.cend());
    return renumbered;
}

// Where two descriptions part, with some context: corpus documents are long.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "at " + std::to_string(at) + ":\n  read back: " + actual.substr(from, 160) + "\n  original:  " +
           expected.substr(from, 160);
}

void ExpectSameDocument(const RichText& original, const RichText& readBack) {
    const std::string expected = Comparable(DescribeStructure(original, true));
    const std::string actual = Comparable(DescribeStructure(readBack, true));
    EXPECT_TRUE(actual == expected) << FirstDifference(actual, expected);
    const auto expectedRuns = Runs(original);
    const auto actualRuns = Runs(readBack);
    std::size_t run = 0;
    while (run < actualRuns.size() && run < expectedRuns.size() && actualRuns[run] == expectedRuns[run]) ++run;
    EXPECT_TRUE(actualRuns == expectedRuns)
        << "the text or its formats differ at run " << run << ": \""
        << (run < actualRuns.size() ? Utf16ToUtf8(actualRuns[run].text) : "(none)") << "\" for \""
        << (run < expectedRuns.size() ? Utf16ToUtf8(expectedRuns[run].text) : "(none)") << "\""
        << (run < actualRuns.size() && run < expectedRuns.size()
                ? " in " + ::testing::PrintToString(actualRuns[run].format) + " for " +
                      ::testing::PrintToString(expectedRuns[run].format)
                : std::string());
}

struct Case {
    const char* name;
    const char* html;
    const char* structure;  // what the HTML reader makes of it, to show the case holds it
};

class RtfStructureRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RtfStructureRoundTrip, ReadsBackTheSameTextFormatsAndStructure) {
    const RichText original = FromHtml(GetParam().html);
    ASSERT_EQ(DescribeStructure(original), GetParam().structure);
    ExpectSameDocument(original, ReadBack(original));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfStructureRoundTrip,
    ::testing::Values(
        Case{"Alignments", "<p align=center>c</p><p align=right>r</p><p style='text-align:justify'>j</p><p>l</p>",
             "{center}c|{right}r|{justify}j|l"},
        Case{"Headings", "<h1>One</h1><p>x</p><h3 align=center>Three</h3>", "{h1}One|x|{center h3}Three"},
        Case{"LinksInsideAndAroundFormats",
             "<p>a <a href='http://x.org/?q=\"1\"&amp;b=\\'>l<b>in</b>k</a> <b><a href='#top'>up</a></b> "
             "<a href='mailto:me@x.org'>m</a></p>",
             "a <a http://x.org/?q=\"1\"&b=\\>link</a> <a #top>up</a> <a mailto:me@x.org>m</a>"},
        Case{"NestedListsOfEveryStyle",
             "<ul><li>a<ol type=i start=3><li>b<li>c<ol type=A><li>d</ol></ol><li>e</ul>"
             "<ol type=a><li>f</ol><p>g</p><ol><li>h</ol>",
             "{L1b}\u2022\ta|{L2ni@3}iii.\tb|{L2ni@3}iv.\tc|{L3nA}A.\td|{L1b}\u2022\te|{L1na}a.\tf|g|{L1n1}1.\th"},
        Case{"TableWithMergesAndEmptyCells",
             "<table><tr><td colspan=2>ab</td><td>c</td></tr><tr><td>d</td><td rowspan=2></td><td>f</td></tr>"
             "<tr><td>g<td>h</tr><tr><td>i<td rowspan=2>j<td colspan=2>k</tr><tr><td>l</tr></table><p>after</p>",
             "{t0r0c0+c2}ab\t\u00A6{t0r0c2}c|{t0r1c0}d\t\u00A6{t0r1c2}f|{t0r2c0}g\t\u00A6{t0r2c2}h|"
             "{t0r3c0}i\t\u00A6{t0r3c1+r2}j\t\u00A6{t0r3c2+c2}k|{t0r4c0}l|after"},
        // \trhdr keeps the header row; the shorter row's cells keep the edges of the columns above.
        Case{"HeaderRowAndAShorterRow", "<table><thead><tr><th>h1<th>h2<th>h3</thead><tr><td>a<td>b</table><p>after</p>",
             "{t0r0c0H}h1\t\u00A6{t0r0c1H}h2\t\u00A6{t0r0c2H}h3|{t0r1c0}a\t\u00A6{t0r1c1}b|after"},
        Case{"NestedTable", "<table><tr><td>a<table><tr><td>n<td>m<tr><td>o</table>b</td><td>c</table><p>d</p>",
             "{t0r0c0}a|{t1r0c0}n\t\u00A6{t1r0c1}m|{t1r1c0}o|{t0r0c0}b\t\u00A6{t0r0c1}c|d"},
        Case{"ListAndLinkInACell", "<table><tr><td><a href='u'>l</a></td><td><ul><li>i</ul></td></tr></table>",
             "{t0r0c0}<a u>l\t\u00A6{L1b t0r0c1}</a>\u2022\ti"}),
    [](const auto& info) { return std::string(info.param.name); });

// The form word processors read: a field for the link, paragraph words (a paragraph's spacing
// as \sb and \sa), the list and its
// label in {\listtext}, a row with its definition in front.
TEST(RtfStructureWriter, WritesStructureInTheFormWordProcessorsRead) {
    const std::string rtf =
        WriteRtf(FromHtml("<p align=center><a href='#a'>x</a></p><ul><li>i</ul><table><tr><td>c<td>d</table><p>e</p>"));
    for (const char* part : {"\\pard\\qc\\sb240\\sa240 ", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"a\"}{\\fldrslt ",
                             "{\\*\\listtable\n{\\list\\listtemplateid1{\\listlevel\\levelnfc23",
                             "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}",
                             "\\pard\\ls1\\ilvl0\\fi-360\\li720 ", "{\\listtext \\'95\\tab }i",
                             "\\trowd\\cellx4680\\cellx9360 \\pard\\intbl ", "c\\cell d\\cell \\row"}) {
        EXPECT_NE(rtf.find(part), std::string::npos) << part << "\n" << rtf;
    }
}

// Headings name a paragraph style of their level, which some word processors need to show a
// heading, and the paragraph after one names the Normal style, which \pard alone does not bring
// back in their table cells; the style sheet holds only the levels used, and a document without
// headings has none.
TEST(RtfStructureWriter, HeadingsNameAStyleOfTheirLevel) {
    const std::string rtf = WriteRtf(FromHtml("<h1>a</h1><p>b</p><h3 align=center>c</h3><h1>d</h1>"));
    for (const char* part : {"}\n{\\stylesheet{\\s0 Normal;}{\\s1\\outlinelevel0 heading 1;}{\\s3\\outlinelevel2 heading 3;}}\n",
                             "\\pard\\s1\\sb322\\sa322\\outlinelevel0 ", "\\pard\\s0\\sb240\\sa240 ",
                             "\\pard\\s3\\qc\\sb280\\sa280\\outlinelevel2 "}) {
        EXPECT_NE(rtf.find(part), std::string::npos) << part << "\n" << rtf;
    }
    EXPECT_EQ(WriteRtf(FromHtml("<p align=center>a</p><ul><li>b</ul>")).find("stylesheet"), std::string::npos);
}

// A reader may end a paragraph with a tab and a cell boundary where no table is open (the tab
// of a table without text): the tab is text then, not a cell's end.
TEST(RtfStructureWriter, KeepsATabBeforeACellBoundaryOutsideTables) {
    RichText document;
    document.text(u"a\t", CharFormat{});
    document.cellBoundary();
    ParagraphFormat heading;
    heading.heading = 2;
    document.paragraphFormat(heading);
    document.text(u"b", CharFormat{});
    EXPECT_EQ(Utf16ToUtf8(ReadBack(document).Text()), "a\tb");
}

// Documents built with the roles readers give the text they generate: a list item's label goes
// into {\\listtext} whatever its shape, text that merely looks like a label stays text, and the
// tab of role CellSeparator is the cell's end, never written as a tab.
CharFormat InRole(TextRole role) {
    CharFormat format;
    format.role = role;
    return format;
}

ParagraphFormat ListItem(ListKind kind, NumberStyle style = NumberStyle::Decimal) {
    ParagraphFormat format;
    format.list.level = 1;
    format.list.kind = kind;
    format.list.style = style;
    return format;
}

ParagraphFormat InCell(std::int32_t table, std::int32_t column, std::int32_t row = 0) {
    ParagraphFormat format;
    format.cell.table = table;
    format.cell.column = column;
    format.cell.row = row;
    return format;
}

// A paragraph of `format`: its list label where it has one, its text and its break.
void Paragraph(RichText& document, const ParagraphFormat& format, std::u16string_view label, std::u16string_view text) {
    document.paragraphFormat(format);
    if (!label.empty()) document.text(label, InRole(TextRole::ListLabel));
    document.text(text, CharFormat{});
    document.paragraphBreak(CharFormat{});
}

// A cell of the first row ended by a separator tab, where the next cell begins.
void CellBeforeNext(RichText& document, std::int32_t table, std::int32_t column, std::u16string_view text) {
    document.paragraphFormat(InCell(table, column));
    document.text(text, CharFormat{});
    document.text(u"\t", InRole(TextRole::CellSeparator));
    document.cellBoundary();
}

// The cells of one row, each ended by a separator tab but the last, which a break ends.
void Row(RichText& document, std::int32_t table, std::initializer_list<std::u16string_view> cells) {
    const std::u16string_view* cell = cells.begin();
    std::int32_t column = 0;
    for (; cell + 1 < cells.end(); ++cell) CellBeforeNext(document, table, column++, *cell);
    Paragraph(document, InCell(table, column), u"", *cell);
}

struct RoleCase {
    const char* name;
    std::function<void(RichText&)> build;
    std::vector<const char*> written;
    std::vector<const char*> notWritten;
};

void PrintTo(const RoleCase& roleCase, std::ostream* out) { *out << roleCase.name; }

class RtfWriterRoles : public ::testing::TestWithParam<RoleCase> {};

TEST_P(RtfWriterRoles, WritesLabelsAndCellEndsByTheirRole) {
    RichText document;
    GetParam().build(document);
    const std::string rtf = WriteRtf(document);
    for (const char* part : GetParam().written) EXPECT_NE(rtf.find(part), std::string::npos) << part << "\n" << rtf;
    for (const char* part : GetParam().notWritten) EXPECT_EQ(rtf.find(part), std::string::npos) << part << "\n" << rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfWriterRoles,
    ::testing::Values(
        RoleCase{"BulletLabel", [](RichText& d) { Paragraph(d, ListItem(ListKind::Bullet), u"\u2022\t", u"item"); },
                 {"\\pard\\ls1\\ilvl0\\fi-360\\li720 ", "\\f0 {\\listtext \\'95\\tab }item\\par\n"}, {}},
        RoleCase{"NumberLabel",
                 [](RichText& d) { Paragraph(d, ListItem(ListKind::Number, NumberStyle::LowerRoman), u"(viii)\t", u"eighth"); },
                 {"{\\listtext (viii)\\tab }eighth"}, {}},
        RoleCase{"LabelBehindBlanks", [](RichText& d) { Paragraph(d, ListItem(ListKind::Bullet), u"   \u2022\t", u"x"); },
                 {"{\\listtext    \\'95\\tab }x"}, {}},
        // Longer than a guess would take, and a tab in an item without a label.
        RoleCase{"LongLabelAndTextWithATab",
                 [](RichText& d) {
                     Paragraph(d, ListItem(ListKind::Number), u"Article 1234567890.\t", u"a");
                     Paragraph(d, ListItem(ListKind::Number), u"", u"Name:\tvalue");
                 },
                 {"{\\listtext Article 1234567890.\\tab }a", "\\par\nName:\\tab value"}, {"{\\listtext Name"}},
        RoleCase{"CellTab", [](RichText& d) { Row(d, 0, {u"a", u"b"}); },
                 {"\\trowd\\cellx4680\\cellx9360 \\pard\\intbl ", "\\f0 a\\cell b\\cell \\row\n"}, {"\\tab"}},
        RoleCase{"EmptyCell", [](RichText& d) { Row(d, 0, {u"", u"", u"c"}); },
                 {"\\f0 \\cell \\cell c\\cell \\row\n"}, {"\\tab"}},
        // Text that took a separator's role beside its tab (inserted there) is not lost with it.
        RoleCase{"TextInASeparator",
                 [](RichText& d) {
                     d.paragraphFormat(InCell(0, 0));
                     d.text(u"a", CharFormat{});
                     d.text(u"\t[b]", InRole(TextRole::CellSeparator));
                     d.cellBoundary();
                     d.paragraphFormat(InCell(0, 1));
                     d.text(u"b", CharFormat{});
                 },
                 {"a[b]\\cell b\\cell "}, {"\\tab"}},
        // A tab of the cell's own text stays, the separator after it does not.
        RoleCase{"TabInACell", [](RichText& d) { Row(d, 0, {u"a\t", u"b"}); }, {"a\\tab \\cell b\\cell "}, {}},
        RoleCase{"NestedTable",
                 [](RichText& d) {
                     Paragraph(d, InCell(0, 0), u"", u"a");
                     Row(d, 1, {u"n", u"m"});
                     CellBeforeNext(d, 0, 0, u"b");
                     d.paragraphFormat(InCell(0, 1));
                     d.text(u"c", CharFormat{});
                 },
                 {"\\pard\\intbl\\itap2 n\\nestcell m\\nestcell {\\*\\nesttableprops\\trowd\\cellx4680\\cellx9360\\nestrow}",
                  "b\\cell c\\cell \\trowd\\cellx4680\\cellx9360 }"},
                 {"\\tab"}},
        // Word's form, which LibreOffice needs to load the file at all: each nested row states its
        // depth again after the break of the one before, and the outer row's definition also ends it.
        RoleCase{"NestedRows",
                 [](RichText& d) {
                     Paragraph(d, InCell(0, 0), u"", u"a");
                     Row(d, 1, {u"n", u"m"});
                     Paragraph(d, InCell(1, 0, 1), u"", u"p");
                     Paragraph(d, InCell(0, 0), u"", u"b");
                     d.text(u"after", CharFormat{});
                 },
                 {"a\\par\n"
                  "\\pard\\intbl\\itap2 n\\nestcell m\\nestcell {\\*\\nesttableprops\\trowd\\cellx4680\\cellx9360\\nestrow}"
                  "{\\nonesttables\\par}\n"
                  // A row of fewer cells has its table's empty ones, at the same edges.
                  "\\pard\\intbl\\itap2 p\\nestcell \\nestcell {\\*\\nesttableprops\\trowd\\cellx4680\\cellx9360\\nestrow}"
                  "\\pard\\intbl \\par\n"
                  "b\\cell \\trowd\\cellx9360 \\row\n"
                  "\\pard after"},
                 {}},
        // A cell whose content ends with a nested table ends with a paragraph of its own depth:
        // LibreOffice drops the outer row where \cell (here the padding of the empty cell after
        // it) follows the nested table's last row.
        RoleCase{"CellEndsWithNestedTable",
                 [](RichText& d) {
                     CellBeforeNext(d, 0, 0, u"a");
                     Row(d, 1, {u"n"});
                     Paragraph(d, InCell(0, 2, 1), u"", u"z");
                 },
                 {"a\\cell \\pard\\intbl\\itap2 n\\nestcell {\\*\\nesttableprops\\trowd\\cellx9360\\nestrow}"
                  "{\\nonesttables\\par}\n\\pard\\intbl \\cell \\cell \\trowd"},
                 {}},
        RoleCase{"LabelInACell",
                 [](RichText& d) {
                     CellBeforeNext(d, 0, 0, u"a");
                     ParagraphFormat item = ListItem(ListKind::Bullet);
                     item.cell = InCell(0, 1).cell;
                     Paragraph(d, item, u"\u2022\t", u"i");
                 },
                 {"a\\cell \\pard\\intbl\\ls1\\ilvl0\\fi-360\\li720 {\\listtext \\'95\\tab }i\\cell \\row"}, {}},
        // A separator where no table is open (that of a table without text) stays text.
        RoleCase{"SeparatorOutsideTables",
                 [](RichText& d) {
                     d.text(u"a", CharFormat{});
                     d.text(u"\t", InRole(TextRole::CellSeparator));
                     d.cellBoundary();
                     ParagraphFormat heading;
                     heading.heading = 2;
                     d.paragraphFormat(heading);
                     d.text(u"b", CharFormat{});
                 },
                 {"a\\tab \\pard\\s2\\outlinelevel1 b"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Documents whose structure RTF, as our reader reads it, cannot hold the same way.
const std::set<std::string> kKnownDifferences = {
    // Two tables with no paragraph between them are one table in RTF.
    "word2013-odt-table.odt", "abiword-corner-cases.rtf",
    // A row that ends inside a nested table's last row, with no break of its own: RTF's \row is one.
    "abiword-corner-cases.html",
};

// Every corpus document, read, written as RTF and read again, is the same document.
TEST(RtfStructureWriter, RoundTripsEveryCorpusDocument) {
    ForEveryCorpusDocument(kKnownDifferences, [](const RichText& original) { ExpectSameDocument(original, ReadBack(original)); });
}

}  // namespace
}  // namespace tagwright::testing
