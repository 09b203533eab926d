// SPDX-License-Identifier: MIT
// Tables as the forums' presets write them. Without table tags (phpBB, MyBB) a row is one line
// with its cells apart, and what a cell holds is joined inside it; with them (SMF, XenForo)
// every row has a cell for each column, and header cells are only those of header rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/run_script.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

ParagraphFormat At(std::int32_t table, std::int32_t row, std::int32_t column) {
    ParagraphFormat record;
    record.cell = {table, row, column, 1, 1};
    return record;
}
ParagraphFormat Cell(std::int32_t row, std::int32_t column) { return At(0, row, column); }
ParagraphFormat Spanning(std::int32_t row, std::int32_t column, std::int32_t rows, std::int32_t columns) {
    ParagraphFormat record = Cell(row, column);
    record.cell.rowSpan = rows;
    record.cell.columnSpan = columns;
    return record;
}
ParagraphFormat Header(std::int32_t column) {
    ParagraphFormat record = Cell(0, column);
    record.cell.headerRow = true;
    return record;
}
ParagraphFormat Centred(ParagraphFormat record) {
    record.align = Alignment::Center;
    return record;
}
ParagraphFormat Bullet(ParagraphFormat record) {
    record.list = {1, ListKind::Bullet, NumberStyle::Decimal, 1};
    return record;
}

struct TableCase {
    const char* name;
    std::function<void(Script&)> build;
    int rows;
    // The output of phpBB's, MyBB's, SMF's and XenForo's presets, its line breaks written "\n".
    std::string phpbb;
    std::string mybb;
    std::string smf;
    std::string xenforo;
};

std::string Tagged(const TableCase& c, const char* dialect) {
    Script script;
    c.build(script);
    script.paragraph({}).text(u"after");
    std::string text = Utf16ToUtf8(Scanned(script.document, LoadPreset(dialect)));
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

class TablePresets : public ::testing::TestWithParam<TableCase> {};

TEST_P(TablePresets, WriteEveryRowWhole) {
    const TableCase& c = GetParam();
    for (const auto& [dialect, expected] : {std::pair{"phpbb", c.phpbb}, std::pair{"mybb", c.mybb}}) {
        const std::string output = Tagged(c, dialect);
        EXPECT_EQ(output, expected) << dialect;
        // Each row on a line of its own, then the paragraph behind the table.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), c.rows) << dialect;
    }
    EXPECT_EQ(Tagged(c, "smf"), c.smf);
    EXPECT_EQ(Tagged(c, "xenforo"), c.xenforo);
}

std::string Name(const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cells, TablePresets,
    ::testing::Values(
        TableCase{"TwoParagraphsInACell",
                  [](Script& s) {
                      s.paragraph(Cell(0, 0)).bold(u"one").end(format(fsBold)).paragraph(Cell(0, 0)).bold(u"two").nextCell(Cell(0, 1)).text(u"x").end();
                      s.paragraph(Cell(1, 0)).text(u"a").nextCell(Cell(1, 1)).text(u"b").end();
                  },
                  2,
                  "[b]one / two[/b]\t | x\na\t | b\nafter",
                  "[b]one / two[/b]\t | x\na\t | b\nafter",
                  "[table][tr][td][b]one\ntwo[/b][/td]\t[td]x[/td][/tr]\n[tr][td]a[/td]\t[td]b[/td][/tr][/table]\nafter",
                  "[TABLE][TR][TD][B]one\ntwo[/B][/TD]\t[TD]x[/TD][/TR]\n[TR][TD]a[/TD]\t[TD]b[/TD][/TR][/TABLE]\nafter"},
        TableCase{"AListInACell",
                  [](Script& s) {
                      s.paragraph(Bullet(Cell(0, 0))).label(u"\u2022\t").text(u"first").end();
                      s.paragraph(Bullet(Cell(0, 0))).label(u"\u2022\t").text(u"second");
                      s.nextCell(Cell(0, 1)).text(u"x").end();
                  },
                  1,
                  "\u2022\tfirst / \u2022\tsecond\t | x\nafter",
                  "\u2022\tfirst / \u2022\tsecond\t | x\nafter",
                  "[table][tr][td][list][li]first[/li]\n[li]second[/li][/list][/td]\t[td]x[/td][/tr][/table]\nafter",
                  "[TABLE][TR][TD][LIST][*]first\n[*]second[/LIST][/TD]\t[TD]x[/TD][/TR][/TABLE]\nafter"},
        TableCase{"ACentredParagraphInACell",
                  [](Script& s) { s.paragraph(Centred(Cell(0, 0))).text(u"mid").nextCell(Centred(Cell(0, 1))).text(u"x").end(); },
                  1,
                  "mid\t | x\nafter",
                  "mid\t | x\nafter",
                  "[table][tr][td][center]mid[/center][/td]\t[td][center]x[/center][/td][/tr][/table]\nafter",
                  "[TABLE][TR][TD][CENTER]mid[/CENTER][/TD]\t[TD][CENTER]x[/CENTER][/TD][/TR][/TABLE]\nafter"},
        TableCase{"EmptyCellsInTheMiddleAndAtTheEnd",
                  [](Script& s) {
                      s.paragraph(Cell(0, 0)).text(u"a").nextCell(Cell(0, 1)).nextCell(Cell(0, 2)).text(u"c").end();
                      s.paragraph(Cell(1, 0)).text(u"d").nextCell(Cell(1, 1)).text(u"e").end();
                  },
                  2,
                  "a\t | \t | c\nd\t | e\nafter",
                  "a\t | \t | c\nd\t | e\nafter",
                  "[table][tr][td]a[/td]\t[td][/td]\t[td]c[/td][/tr]\n[tr][td]d[/td]\t[td]e[/td][td][/td][/tr][/table]\nafter",
                  "[TABLE][TR][TD]a[/TD]\t[TD][/TD]\t[TD]c[/TD][/TR]\n[TR][TD]d[/TD]\t[TD]e[/TD][TD][/TD][/TR][/TABLE]\nafter"},
        TableCase{"HorizontalAndVerticalMerges",
                  [](Script& s) {
                      s.paragraph(Spanning(0, 0, 1, 2)).text(u"wide").nextCell(Cell(0, 2)).text(u"c").end();
                      s.paragraph(Spanning(1, 0, 2, 1)).text(u"tall").nextCell(Cell(1, 1)).text(u"b").nextCell(Cell(1, 2)).text(u"c").end();
                      s.paragraph(Cell(2, 1)).text(u"e").nextCell(Cell(2, 2)).text(u"f").end();
                  },
                  3,
                  "wide\t |  | c\ntall\t | b\t | c\n | e\t | f\nafter",
                  "wide\t |  | c\ntall\t | b\t | c\n | e\t | f\nafter",
                  "[table][tr][td]wide[/td]\t[td][/td][td]c[/td][/tr]\n[tr][td]tall[/td]\t[td]b[/td]\t[td]c[/td][/tr]\n[tr][td][/td][td]e[/td]\t[td]f[/td][/tr][/table]\nafter",
                  "[TABLE][TR][TD]wide[/TD]\t[TD][/TD][TD]c[/TD][/TR]\n[TR][TD]tall[/TD]\t[TD]b[/TD]\t[TD]c[/TD][/TR]\n[TR][TD][/TD][TD]e[/TD]\t[TD]f[/TD][/TR][/TABLE]\nafter"},
        TableCase{"ARowOfEmptyCellsBeforeEmptyLines",
                  [](Script& s) {
                      s.paragraph(Cell(0, 0)).text(u"a").nextCell(Cell(0, 1)).text(u"b").end();
                      s.paragraph(Cell(1, 0)).nextCell(Cell(1, 1)).end();
                      s.paragraph({}).end().paragraph({}).end();
                  },
                  2,
                  "a\t | b\n\t | \nafter",
                  "a\t | b\n\t | \nafter",
                  "[table][tr][td]a[/td]\t[td]b[/td][/tr]\n[tr][td][/td]\t[td][/td][/tr][/table]\nafter",
                  "[TABLE][TR][TD]a[/TD]\t[TD]b[/TD][/TR]\n[TR][TD][/TD]\t[TD][/TD][/TR][/TABLE]\nafter"},
        TableCase{"AHeaderRow",
                  [](Script& s) {
                      s.paragraph(Header(0)).text(u"H1").nextCell(Header(1)).text(u"H2").end();
                      s.paragraph(Cell(1, 0)).text(u"a").nextCell(Cell(1, 1)).text(u"b").end();
                  },
                  2,
                  "H1\t | H2\na\t | b\nafter",
                  "H1\t | H2\na\t | b\nafter",
                  "[table][tr][td]H1[/td]\t[td]H2[/td][/tr]\n[tr][td]a[/td]\t[td]b[/td][/tr][/table]\nafter",
                  "[TABLE][TR][TH]H1[/TH]\t[TH]H2[/TH][/TR]\n[TR][TD]a[/TD]\t[TD]b[/TD][/TR][/TABLE]\nafter"},
        TableCase{"ANestedTable",
                  [](Script& s) {
                      s.paragraph(Cell(0, 0)).text(u"outer").end();
                      s.paragraph(At(1, 0, 0)).text(u"n1").nextCell(At(1, 0, 1)).text(u"n2").end();
                      s.paragraph(At(1, 1, 0)).text(u"n3").nextCell(At(1, 1, 1)).text(u"n4").end();
                      s.paragraph(Cell(0, 1)).text(u"right").end();
                      s.paragraph(Cell(1, 0)).text(u"p").nextCell(Cell(1, 1)).text(u"q").end();
                  },
                  2,
                  "outer / n1\t / n2 / n3\t / n4 | right\np\t | q\nafter",
                  "outer / n1\t / n2 / n3\t / n4 | right\np\t | q\nafter",
                  "[table][tr][td]outer\n[table][tr][td]n1[/td]\t[td]n2[/td][/tr]\n[tr][td]n3[/td]\t[td]n4[/td][/tr][/table][/td]\n[td]right[/td][/tr]\n[tr][td]p[/td]\t[td]q[/td][/tr][/table]\nafter",
                  "[TABLE][TR][TD]outer\n[TABLE][TR][TD]n1[/TD]\t[TD]n2[/TD][/TR]\n[TR][TD]n3[/TD]\t[TD]n4[/TD][/TR][/TABLE][/TD]\n[TD]right[/TD][/TR]\n[TR][TD]p[/TD]\t[TD]q[/TD][/TR][/TABLE]\nafter"}),
    Name);

}  // namespace
}  // namespace tagwright::testing
