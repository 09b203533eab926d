// SPDX-License-Identifier: MIT
// The HTML writer: small documents made in the test give exactly the HTML a browser shows them
// by, and every corpus document written as HTML reads back with the same text and formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "formats/html/html_reader.h"
#include "formats/html/html_writer.h"
#include "fuzz/run_recorder.h"
#include "model/rich_text.h"
#include "support/char_format_printer.h"
#include "support/corpus_documents.h"
#include "support/document_builder.h"
#include "support/structure_description.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

namespace fs = std::filesystem;

// A document made by run-stream calls, and the body of the HTML it gives.
struct SmallCase {
    const char* name;
    std::function<void(RunSink&)> build;
    std::string body;
};

// The span of a run in the default format of the model, and its end.
const std::string kPlain = "<span style=\"font-family:'MS Sans Serif';font-size:8pt\">";
const std::string kEnd = "</span>";

ParagraphFormat Aligned(Alignment align) {
    ParagraphFormat format;
    format.align = align;
    return format;
}

ParagraphFormat Heading(std::int32_t level) {
    ParagraphFormat format;
    format.heading = level;
    return format;
}

ParagraphFormat Item(std::int32_t level, ListKind kind, NumberStyle style = NumberStyle::Decimal, std::int32_t start = 1) {
    ParagraphFormat format;
    format.list = {level, kind, style, start};
    return format;
}

ParagraphFormat Cell(std::int32_t table, std::int32_t row, std::int32_t column, std::int32_t rowSpan = 1,
                     std::int32_t columnSpan = 1) {
    ParagraphFormat format;
    format.cell = {table, row, column, rowSpan, columnSpan};
    return format;
}

ParagraphFormat InHeaderRow(ParagraphFormat format) {
    format.cell.headerRow = true;
    return format;
}

// How a paragraph of a test document ends: with a break, at its cell's tab, or not at all.
enum class Ends { Break, Cell, Open };

void Paragraph(RunSink& sink, const ParagraphFormat& format, std::u16string_view text, Ends end) {
    sink.paragraphFormat(format);
    sink.text(text, CharFormat{});
    if (end == Ends::Break) sink.paragraphBreak(CharFormat{});
    if (end == Ends::Cell) {
        sink.text(u"\t", CharFormat{});
        sink.cellBoundary();
    }
}

std::string BodyOf(const std::string& html) {
    const std::size_t start = html.find("<body>\n");
    const std::size_t end = html.rfind("</body>");
    if (start == std::string::npos || end == std::string::npos) return "no body in: " + html;
    return html.substr(start + 7, end - start - 7);
}

class HtmlWriterDocuments : public ::testing::TestWithParam<SmallCase> {};

// The page's body, and the body alone for a page of another program.
TEST_P(HtmlWriterDocuments, WritesTheDocumentAsHtml) {
    RichText document;
    GetParam().build(document);
    EXPECT_EQ(BodyOf(WriteHtml(document)), GetParam().body);
    HtmlWriter writer;
    document.writeRuns(writer);
    EXPECT_EQ(writer.finishBody(), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Small, HtmlWriterDocuments,
    ::testing::Values(
        // Every element a run opens it closes, inside its span; sizes to the hundredth of a point.
        SmallCase{"FormatsNestBalanced",
                  [](RunSink& sink) {
                      sink.text(u"plain ", CharFormat{});
                      sink.text(u"bi", testing::format(fsBold | fsItalic));
                      CharFormat all = testing::family("Arial", fsBold | fsItalic | fsUnderline | fsStrikeOut);
                      all.heightTwips = 215;
                      all.foreground = Color::Rgb(0x0000FF);
                      sink.text(u"all", all);
                  },
                  "<p>" + kPlain + "plain " + kEnd + kPlain + "<b><i>bi</i></b>" + kEnd +
                      "<span style=\"font-family:'Arial';font-size:10.75pt;color:#ff0000\"><b><i><u><s>all</s></u></i></b>" +
                      kEnd + "</p>\n"},
        SmallCase{"EscapesTextAttributesAndFamilies",
                  [](RunSink& sink) {
                      sink.text(u"a<b> & \"c\"\u0001", testing::family("O'Neil \"Sans\""));
                      sink.link("http://x.example/?q=\"1\"&b=<2>");
                      sink.text(u"l", CharFormat{});
                      sink.link({});
                  },
                  "<p><span style=\"font-family:&quot;O'Neil \\&quot;Sans\\&quot;&quot;;font-size:8pt\">a&lt;b&gt; &amp; "
                  "\"c\"\uFFFD" + kEnd + "<a href=\"http://x.example/?q=&quot;1&quot;&amp;b=&lt;2&gt;\" "
                  "style=\"color:windowtext;text-decoration:none\">" + kPlain + "l" + kEnd + "</a></p>\n"},
        // Only http, https, mailto and ftp become links; the text of the others stays.
        SmallCase{"LinksOnlyToSafeTargets",
                  [](RunSink& sink) {
                      for (const char* url : {"javascript:alert(1)", "HTTPS://a.example/", "data:text/html,x", "file:///etc/passwd",
                                              " http://lead.example/", "mailto:a@b.example", "#top"}) {
                          sink.link(url);
                          sink.text(u"x", CharFormat{});
                      }
                      sink.link({});
                  },
                  "<p>" + kPlain + "x" + kEnd +
                      "<a href=\"HTTPS://a.example/\" style=\"color:windowtext;text-decoration:none\">" + kPlain + "x" + kEnd +
                      "</a>" + kPlain + "x" + kEnd + kPlain + "x" + kEnd + kPlain + "x" + kEnd +
                      "<a href=\"mailto:a@b.example\" style=\"color:windowtext;text-decoration:none\">" + kPlain + "x" + kEnd +
                      "</a>" + kPlain + "x" + kEnd + "</p>\n"},
        SmallCase{"HeadingsAlignmentAndEmptyParagraphs",
                  [](RunSink& sink) {
                      sink.paragraphFormat(Heading(2));
                      sink.text(u"Head", CharFormat{});
                      sink.paragraphBreak(CharFormat{});
                      sink.paragraphFormat(Aligned(Alignment::Center));
                      sink.paragraphBreak(CharFormat{});
                      sink.paragraphFormat(Heading(9));
                      sink.text(u"Deep", CharFormat{});
                      sink.paragraphBreak(CharFormat{});
                      sink.paragraphFormat(Aligned(Alignment::Justify));
                      sink.text(u"j", CharFormat{});
                  },
                  "<h2>" + kPlain + "Head" + kEnd + "</h2>\n<p style=\"text-align:center\"><br></p>\n<h6>" + kPlain +
                      "Deep" + kEnd + "</h6>\n<p style=\"text-align:justify\">" + kPlain + "j" + kEnd + "</p>\n"},
        // Two levels, a numbering style and start; a marked label is the browser's, an
        // unmarked one stays text.
        SmallCase{"ListOfTwoLevels",
                  [](RunSink& sink) {
                      const auto item = [&](const ParagraphFormat& format, std::u16string_view label, std::u16string_view text) {
                          sink.paragraphFormat(format);
                          sink.text(label, testing::inRole(TextRole::ListLabel));
                          sink.text(text, CharFormat{});
                          sink.paragraphBreak(CharFormat{});
                      };
                      item(Item(1, ListKind::Bullet), u"\u2022\t", u"one");
                      item(Item(2, ListKind::Number, NumberStyle::LowerRoman, 3), u"iii.\t", u"sub");
                      item(Item(2, ListKind::Number, NumberStyle::LowerRoman, 3), u"iv.\t", u"sub2");
                      item(Item(1, ListKind::Bullet), u"\u2022\t", u"two");
                      sink.paragraphFormat(Item(1, ListKind::Number));
                      sink.text(u"1.\tunmarked", CharFormat{});
                      sink.paragraphBreak(CharFormat{});
                      sink.text(u"after", CharFormat{});
                  },
                  "<ul><li>" + kPlain + "one" + kEnd + "<ol type=\"i\" start=\"3\"><li>" + kPlain + "sub" + kEnd + "</li><li>" +
                      kPlain + "sub2" + kEnd + "</li></ol></li><li>" + kPlain + "two" + kEnd + "</li></ul>\n<ol><li>" + kPlain +
                      "1.\tunmarked" + kEnd + "</li></ol>\n<p>" + kPlain + "after" + kEnd + "</p>\n"},
        // A list of the second level with no item above it is indented as one.
        SmallCase{"ListBeginningAtTheSecondLevel",
                  [](RunSink& sink) {
                      sink.paragraphFormat(Item(2, ListKind::Number, NumberStyle::UpperLetter));
                      sink.text(u"b", CharFormat{});
                  },
                  "<ol type=\"A\" style=\"padding-left:80px\"><li>" + kPlain + "b" + kEnd + "</li></ol>\n"},
        // Cells end at their tab, marked or not (a tab of the text before a marked one stays);
        // spans as the records give them.
        SmallCase{"TableWithSpans",
                  [](RunSink& sink) {
                      Paragraph(sink, Cell(0, 0, 0, 1, 2), u"wide", Ends::Cell);
                      Paragraph(sink, Cell(0, 0, 2, 2, 1), u"tall", Ends::Break);
                      sink.paragraphFormat(Cell(0, 1, 0));
                      sink.text(u"x\t", CharFormat{});
                      sink.text(u"\t", testing::inRole(TextRole::CellSeparator));
                      sink.cellBoundary();
                      Paragraph(sink, Cell(0, 1, 1), u"b", Ends::Break);
                      Paragraph(sink, Cell(0, 1, 1), u"b2", Ends::Break);
                      sink.text(u"after", CharFormat{});
                  },
                  "<table>\n<tr><td colspan=\"2\"><p>" + kPlain + "wide" + kEnd + "</p></td><td rowspan=\"2\"><p>" + kPlain +
                      "tall" + kEnd + "</p></td></tr>\n<tr><td><p>" + kPlain + "x\t" + kEnd + "</p></td><td><p>" + kPlain + "b" + kEnd + "</p><p>" + kPlain + "b2" +
                      kEnd + "</p></td></tr>\n</table>\n<p>" + kPlain + "after" + kEnd + "</p>\n"},
        // A table whose paragraphs lie between two of another's is in that one's cell.
        SmallCase{"NestedTable",
                  [](RunSink& sink) {
                      Paragraph(sink, Cell(0, 0, 0), u"x", Ends::Break);
                      Paragraph(sink, Cell(1, 0, 0), u"p", Ends::Cell);
                      Paragraph(sink, Cell(1, 0, 1), u"q", Ends::Cell);
                      Paragraph(sink, Cell(0, 0, 1), u"y", Ends::Open);
                  },
                  "<table>\n<tr><td><p>" + kPlain + "x" + kEnd + "</p><table>\n<tr><td><p>" + kPlain + "p" + kEnd +
                      "</p></td><td><p>" + kPlain + "q" + kEnd + "</p></td></tr>\n</table></td><td><p>" + kPlain + "y" +
                      kEnd + "</p></td></tr>\n</table>\n"},
        // Tables number as they begin: table 1, whose paragraphs come first, is at the start of
        // table 0's first cell.
        SmallCase{"NestedTableBeginningTheOuterCell",
                  [](RunSink& sink) {
                      Paragraph(sink, Cell(1, 0, 0), u"in", Ends::Break);
                      Paragraph(sink, Cell(0, 0, 0), u"out", Ends::Cell);
                      Paragraph(sink, Cell(0, 0, 1), u"next", Ends::Open);
                  },
                  "<table>\n<tr><td><table>\n<tr><td><p>" + kPlain + "in" + kEnd + "</p></td></tr>\n</table><p>" + kPlain +
                      "out" + kEnd + "</p></td><td><p>" + kPlain + "next" + kEnd + "</p></td></tr>\n</table>\n"},
        // A column the row skips is an empty cell, unless a cell above spans into it.
        SmallCase{"SkippedColumns",
                  [](RunSink& sink) {
                      Paragraph(sink, Cell(0, 0, 0), u"a", Ends::Cell);
                      Paragraph(sink, Cell(0, 0, 1, 2, 1), u"b", Ends::Cell);
                      Paragraph(sink, Cell(0, 0, 3), u"d", Ends::Break);
                      Paragraph(sink, Cell(0, 1, 0), u"x", Ends::Cell);
                      Paragraph(sink, Cell(0, 1, 2), u"y", Ends::Open);
                  },
                  "<table>\n<tr><td><p>" + kPlain + "a" + kEnd + "</p></td><td rowspan=\"2\"><p>" + kPlain + "b" + kEnd +
                      "</p></td><td></td><td><p>" + kPlain + "d" + kEnd + "</p></td></tr>\n<tr><td><p>" + kPlain + "x" + kEnd +
                      "</p></td><td><p>" + kPlain + "y" + kEnd + "</p></td></tr>\n</table>\n"},
        // A cell without text keeps the lines of its paragraphs, but for the one that ends where
        // the next cell begins while the row has no text yet.
        SmallCase{"CellsWithoutText",
                  [](RunSink& sink) {
                      Paragraph(sink, Cell(0, 0, 0), u"a", Ends::Cell);
                      Paragraph(sink, Cell(0, 0, 1), u"", Ends::Break);
                      Paragraph(sink, Cell(0, 1, 0), u"", Ends::Cell);
                      Paragraph(sink, Cell(0, 1, 1), u"", Ends::Break);
                      Paragraph(sink, Cell(0, 2, 0), u"", Ends::Break);
                      Paragraph(sink, Cell(0, 2, 0), u"", Ends::Cell);
                      Paragraph(sink, Cell(0, 2, 1), u"c", Ends::Break);
                  },
                  "<table>\n<tr><td><p>" + kPlain + "a" + kEnd + "</p></td><td><br></td></tr>\n<tr><td></td><td><br></td></tr>\n"
                  "<tr><td><br></td><td><p>" + kPlain + "c" + kEnd + "</p></td></tr>\n</table>\n"},
        // Header rows at the top are the head, skipped columns included; one further down keeps
        // its heading cells in the body; a table of header rows alone is all head.
        SmallCase{"HeaderRows",
                  [](RunSink& sink) {
                      Paragraph(sink, InHeaderRow(Cell(0, 0, 0, 2, 1)), u"h", Ends::Cell);
                      Paragraph(sink, InHeaderRow(Cell(0, 0, 2)), u"i", Ends::Break);
                      Paragraph(sink, InHeaderRow(Cell(0, 1, 1)), u"j", Ends::Break);
                      Paragraph(sink, Cell(0, 2, 0), u"x", Ends::Break);
                      Paragraph(sink, InHeaderRow(Cell(0, 3, 0)), u"k", Ends::Break);
                      Paragraph(sink, ParagraphFormat{}, u"between", Ends::Break);
                      Paragraph(sink, InHeaderRow(Cell(1, 0, 0)), u"only", Ends::Open);
                  },
                  "<table>\n<thead>\n<tr><th rowspan=\"2\"><p>" + kPlain + "h" + kEnd + "</p></th><th></th><th><p>" + kPlain + "i" + kEnd +
                      "</p></th></tr>\n<tr><th><p>" + kPlain + "j" + kEnd + "</p></th></tr>\n</thead>\n<tbody>\n<tr><td><p>" +
                      kPlain + "x" + kEnd + "</p></td></tr>\n<tr><th><p>" + kPlain + "k" + kEnd +
                      "</p></th></tr>\n</tbody>\n</table>\n<p>" + kPlain + "between" + kEnd + "</p>\n<table>\n<thead>\n<tr><th><p>" +
                      kPlain + "only" + kEnd + "</p></th></tr>\n</thead>\n</table>\n"},
        // A browser would end the span of a head's cell at the head's end: the rows stay in the body.
        SmallCase{"HeaderRowSpanningBelowIt",
                  [](RunSink& sink) {
                      Paragraph(sink, InHeaderRow(Cell(0, 0, 0, 2, 1)), u"h", Ends::Cell);
                      Paragraph(sink, InHeaderRow(Cell(0, 0, 1)), u"i", Ends::Break);
                      Paragraph(sink, Cell(0, 1, 1), u"x", Ends::Open);
                  },
                  "<table>\n<tr><th rowspan=\"2\"><p>" + kPlain + "h" + kEnd + "</p></th><th><p>" + kPlain + "i" + kEnd +
                      "</p></th></tr>\n<tr><td><p>" + kPlain + "x" + kEnd + "</p></td></tr>\n</table>\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The page stands alone: UTF-8, a title from the first heading, one style block, no script.
TEST(HtmlWriter, WritesAPageThatStandsAlone) {
    RichText document;
    ParagraphFormat quoted;
    quoted.quotes.push_back(Quotation{.id = 1, .author = "Anna"});
    document.paragraphFormat(quoted);
    document.text(u"q", CharFormat{});
    document.paragraphBreak(CharFormat{});
    document.paragraphFormat(Heading(1));
    document.text(u"Caf\u00E9 <1>", CharFormat{});
    const std::string html = WriteHtml(document);
    EXPECT_NE(html.find(HtmlStyleSheet()), std::string::npos);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Caf\xC3\xA9 &lt;1&gt;</title>\n<style>\n"));
    EXPECT_TRUE(html.ends_with("</h1>\n</body>\n</html>\n"));
    for (const char* outside : {"<script", "src=", "url(", "@import", "<link"}) EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    EXPECT_EQ(BodyOf(WriteHtml(RichText{})), "");
}

// The text and formats as a browser draws them: list labels and the tab that ends a cell are
// the list's and the table's, not text, a paragraph mark has no look of its own, and no break trails the
// document (the HTML reader ends it with its last text); a link's look is the color and
// underline its span writes, which are the page's own.
class AsBrowsersShowIt : public RunRecorder {
public:
    void text(std::u16string_view units, const CharFormat& format) override {
        CharFormat shown = format;
        shown.linkStyle = false;
        if (format.role == TextRole::Body) RunRecorder::text(units, shown);
    }
    void paragraphBreak(const CharFormat& /*format*/) override { RunRecorder::paragraphBreak(CharFormat{}); }
    void cellBoundary() override {
        if (!runs.empty() && !runs.back().isBreak && runs.back().text.ends_with(u'\t')) {
            runs.back().text.pop_back();
            if (runs.back().text.empty()) runs.pop_back();
        }
        appendRun(u"\t", CharFormat{});
    }
};

std::vector<RunRecorder::Run> Shown(const RichText& document) {
    AsBrowsersShowIt recorder;
    document.writeRuns(recorder);
    while (!recorder.runs.empty() && recorder.runs.back().isBreak) recorder.runs.pop_back();
    return recorder.runs;
}

RichText ReadBack(const RichText& document) {
    RichText read;
    ReadHtml(WriteHtml(document), read);
    return read;
}

std::string Describe(const std::vector<RunRecorder::Run>& runs, std::size_t at) {
    if (at >= runs.size()) return "(none)";
    if (runs[at].isBreak) return "a paragraph break";
    return "\"" + Utf16ToUtf8(runs[at].text) + "\" in " + ::testing::PrintToString(runs[at].format);
}

void ExpectSameTextAndFormats(const RichText& original, const RichText& readBack) {
    const auto expected = Shown(original);
    const auto actual = Shown(readBack);
    std::size_t run = 0;
    while (run < actual.size() && run < expected.size() && actual[run] == expected[run]) ++run;
    EXPECT_TRUE(actual == expected) << "first difference at run " << run << ": read back " << Describe(actual, run)
                                    << ", original " << Describe(expected, run);
}

// Header rows at a table's top read back as header rows, in the weight of their text (a browser
// draws <th> bold).
TEST(HtmlWriter, HeaderRowsReadBackAsHeaderRows) {
    RichText document;
    for (std::int32_t row = 0; row < 3; ++row) {
        if (row > 0) document.paragraphBreak(CharFormat{});
        for (std::int32_t column = 0; column < 2; ++column) {
            const ParagraphFormat cell = Cell(0, row, column);
            document.paragraphFormat(row < 2 ? InHeaderRow(cell) : cell);
            document.text(column == 0 ? u"plain" : u"bold", column == 0 ? CharFormat{} : testing::format(fsBold));
            if (column == 0) {
                document.text(u"\t", testing::inRole(TextRole::CellSeparator));
                document.cellBoundary();
            }
        }
    }
    const RichText read = ReadBack(document);
    EXPECT_EQ(DescribeStructure(read), DescribeStructure(document));
    ExpectSameTextAndFormats(document, read);
}

// Files whose HTML reads back otherwise. Where their reading begins a row's next cell after a
// paragraph break, not at a cell's end, the HTML reader puts the cell's tab; nested tables
// without text in one cell read back with a line more.
const std::set<std::string> kKnownDifferences = {
    // The next cell after a paragraph break.
    "word2016-tika2899.rtf", "word2013-russian-contract.docx", "word2010-japanese-ruby.docx", "lo63-multi-feature.odt",
    "word2013-odt-table.odt",
    // Nested tables without text.
    "abiword-corner-cases.rtf", "abiword-corner-cases.html",
};

// Every corpus document, read, written as HTML and read again, is the same text in the same formats.
TEST(HtmlWriterCorpus, RoundTripsEveryCorpusDocument) {
    ForEveryCorpusDocument(kKnownDifferences, [](const RichText& original) { ExpectSameTextAndFormats(original, ReadBack(original)); });
}

}  // namespace
}  // namespace tagwright::testing
