// SPDX-License-Identifier: MIT
#include "formats/html/html_writer.h"

#include <algorithm>
#include <utility>

#include "formats/html/html_markup.h"
#include "model/rich_text.h"

namespace tagwright {
namespace {

using Kind = HtmlBlock::Kind;

// Paragraphs and headings keep the document's blanks and tabs and carry no spacing of their
// own; a heading's look is its runs'. Lists keep their indents but no spacing either. A header
// row's cells look as the others do, their runs' look alone. An empty cell is one line high, as
// in a word processor, without text of its own.
constexpr std::string_view kStyleSheet =
    "body{margin:1em}\n"
    "p,h1,h2,h3,h4,h5,h6,li{margin:0;white-space:pre-wrap}\n"
    "h1,h2,h3,h4,h5,h6{font-size:inherit;font-weight:normal}\n"
    "ul,ol{margin-top:0;margin-bottom:0}\n"
    "table{border-collapse:collapse}\n"
    "td,th{border:1px solid #999;padding:0.1em 0.3em;vertical-align:top}\n"
    "th{font-weight:normal;text-align:left}\n"
    "td:empty::after,th:empty::after{content:\"\\a0\"}\n";

// Quotations indented behind a rule, their author (data-author) above them without being text
// of the page; code in a monospace font over its runs' own families. Only pages with quotations
// or code carry them.
constexpr std::string_view kQuoteAndCodeSheet =
    "blockquote{margin:0 0 0 1.5em;padding-left:0.5em;border-left:3px solid #999}\n"
    "blockquote[data-author]::before{content:attr(data-author) \" wrote:\";display:block;font-weight:bold}\n"
    "pre{margin:0;white-space:pre-wrap}\n"
    "pre span{font-family:monospace !important}\n";

// A link's own look is the runs' inside it: what the browser adds is taken away.
constexpr std::string_view kLinkStyle = "color:windowtext;text-decoration:none";

constexpr std::string_view kAlignNames[] = {"left", "center", "right", "justify"};

// The attribute the `type` of <ol> takes for each number style.
constexpr std::string_view kNumberTypes[] = {"1", "a", "A", "i", "I"};

constexpr std::size_t kTitleUnits = 80;

// Columns beyond this are not padded: a damaged record must not make millions of cells.
constexpr std::int32_t kMaxColumns = 10000;

// A browser's indent of a list inside the one around it.
constexpr std::int32_t kListIndentPixels = 40;

std::string TitleOf(const std::vector<HtmlParagraph>& paragraphs) {
    const auto heading = std::find_if(paragraphs.begin(), paragraphs.end(), [](const HtmlParagraph& p) {
        return p.format.heading > 0 && !p.spans.empty();
    });
    if (heading == paragraphs.end()) return "Document";
    std::u16string text;
    for (const HtmlSpan& span : heading->spans) text += span.text;
    std::string title;
    AppendHtmlText(title, std::u16string_view(text).substr(0, kTitleUnits));
    return title;
}

void AppendAlignment(std::string& out, Alignment align) {
    if (align == Alignment::Left) return;
    out += " style=\"text-align:";
    out += kAlignNames[static_cast<int>(align)];
    out += '"';
}

void AppendNumber(std::string& out, std::string_view name, std::int32_t value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += std::to_string(value);
    out += '"';
}

// A cell of paragraphs without text (nested tables and lists count as text).
bool HasNoText(const HtmlBlock& cell, const std::vector<HtmlParagraph>& paragraphs) {
    return std::all_of(cell.children.begin(), cell.children.end(), [&](const auto& block) {
        return block->kind == Kind::Paragraph && paragraphs[block->paragraph].spans.empty();
    });
}

// A row the document marks as a header row (its cells all say so; a cell that began with a
// nested table may not know its record).
bool IsHeaderRow(const HtmlBlock& row) {
    return std::any_of(row.children.begin(), row.children.end(), [](const auto& cell) { return cell->cell.headerRow; });
}

// The header rows at a table's top that can be its <thead>: a browser ends a cell's row span
// where its row group ends, so the head ends where no cell of it spans further down.
std::size_t HeadRowCount(const std::vector<std::unique_ptr<HtmlBlock>>& rows) {
    std::size_t head = 0;
    std::int64_t spannedThrough = -1;  // the last row a cell of the header rows so far spans into
    for (std::size_t row = 0; row < rows.size() && IsHeaderRow(*rows[row]); ++row) {
        for (const auto& cell : rows[row]->children) {
            spannedThrough = std::max(spannedThrough, std::int64_t{cell->cell.row} + std::max(cell->cell.rowSpan, 1) - 1);
        }
        if (spannedThrough <= rows[row]->children.front()->cell.row) head = row + 1;
    }
    return head;
}

}  // namespace

void HtmlWriter::text(std::u16string_view units, const CharFormat& format) {
    // Generated text: the browser draws list markers and cell borders itself.
    if (format.role == TextRole::CellSeparator) cellEndMarked_ = true;
    if (units.empty() || format.role != TextRole::Body) return;
    std::vector<HtmlSpan>& spans = open_.spans;
    if (!spans.empty() && spans.back().format == format && spans.back().link == link_) {
        spans.back().text.append(units);
    } else {
        spans.push_back({std::u16string(units), format, link_});
    }
}

void HtmlWriter::paragraphBreak(const CharFormat& /*format*/) { endParagraph(false); }

void HtmlWriter::link(std::string_view url) { link_ = url; }

void HtmlWriter::paragraphFormat(const ParagraphFormat& format) {
    open_.format = format;
    openHasFormat_ = true;
}

// The tab in front of the boundary is the cell's end, which the cell's own element says; where
// the reader marked that tab, one of the text's own stays.
void HtmlWriter::cellBoundary() {
    std::vector<HtmlSpan>& spans = open_.spans;
    if (!cellEndMarked_ && !spans.empty() && spans.back().text.ends_with(u'\t')) {
        spans.back().text.pop_back();
        if (spans.back().text.empty()) spans.pop_back();
    }
    endParagraph(true);
}

void HtmlWriter::endParagraph(bool atCellBoundary) {
    paragraphs_.push_back(std::move(open_));
    open_ = HtmlParagraph{};
    open_.afterCellBoundary = atCellBoundary;
    openHasFormat_ = false;
    cellEndMarked_ = false;
}

std::string HtmlWriter::finish() {
    out_ = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    endLastParagraph();
    out_ += TitleOf(paragraphs_);
    out_ += "</title>\n<style>\n";
    out_ += kStyleSheet;
    if (std::any_of(paragraphs_.begin(), paragraphs_.end(),
                    [](const HtmlParagraph& p) { return p.format.inQuote() || p.format.isCode(); })) {
        out_ += kQuoteAndCodeSheet;
    }
    out_ += "</style>\n</head>\n<body>\n";
    writeBody();
    out_ += "</body>\n</html>\n";
    return std::move(out_);
}

std::string HtmlWriter::finishBody() {
    writeBody();
    return std::move(out_);
}

// A document that ends with a break has no paragraph after it.
void HtmlWriter::endLastParagraph() {
    if (!open_.spans.empty() || openHasFormat_) endParagraph(false);
}

void HtmlWriter::writeBody() {
    endLastParagraph();
    writeChildren(BuildHtmlBlocks(paragraphs_), 0, true);
}

// The body's blocks stand inside the quotations and the code block of their first paragraph.
void HtmlWriter::writeChildren(const HtmlBlock& block, std::size_t from, bool inBody) {
    for (std::size_t i = from; i < block.children.size(); ++i) {
        if (inBody) {
            // Only paragraphs of the body's own are lines of a <pre>.
            ParagraphFormat around = FirstParagraphOf(*block.children[i], paragraphs_).format;
            if (block.children[i]->kind != Kind::Paragraph) around.code = CodeBlock{};
            enclose(around);
        }
        writeBlock(*block.children[i], inBody);
    }
    if (inBody) enclose(ParagraphFormat{});
}

// Closes the quotations and the code block open around the last block that `format` is not
// in, then opens those it is in.
void HtmlWriter::enclose(const ParagraphFormat& format) {
    const CodeBlock code = format.isCode() ? format.code : CodeBlock{};
    const std::size_t kept = static_cast<std::size_t>(
        std::mismatch(quotes_.begin(), quotes_.end(), format.quotes.begin(), format.quotes.end()).first - quotes_.begin());
    if (code_.code && (!(code == code_) || kept != quotes_.size() || quotes_.size() != format.quotes.size())) {
        if (out_.ends_with('\n')) out_.pop_back();  // the last line's end is the block's
        out_ += "</pre>\n";
        code_ = CodeBlock{};
    }
    for (; quotes_.size() > kept; quotes_.pop_back()) out_ += "</blockquote>\n";
    for (std::size_t depth = quotes_.size(); depth < format.quotes.size(); ++depth) {
        out_ += "<blockquote";
        if (!format.quotes[depth].author.empty()) {
            out_ += " data-author=\"";
            AppendHtmlAttribute(out_, format.quotes[depth].author);
            out_ += '"';
        }
        out_ += ">\n";
        quotes_.push_back(format.quotes[depth]);
    }
    if (code.code && !code_.code) {
        out_ += "<pre";
        if (!code.language.empty()) {
            out_ += " class=\"language-";
            AppendHtmlAttribute(out_, code.language);
            out_ += '"';
        }
        out_ += '>';
        code_ = code;
    }
}

void HtmlWriter::writeBlock(const HtmlBlock& block, bool inBody) {
    switch (block.kind) {
        case Kind::Paragraph:
            writeParagraph(block, inBody);
            break;
        case Kind::List:
            writeList(block, inBody);
            break;
        case Kind::Table:
            writeTable(block, inBody);
            break;
        case Kind::Body:
        case Kind::Item:
        case Kind::Row:
        case Kind::Cell:
            break;  // written by their parents
    }
}

// Only the body's children stand on lines of their own: inside a cell or an item every blank
// between elements would be the cell's or the item's text.
void HtmlWriter::writeParagraph(const HtmlBlock& block, bool inBody) {
    const HtmlParagraph& paragraph = paragraphs_[block.paragraph];
    if (code_.code) {
        // A line of the <pre>: its runs, then its line end.
        if (!paragraph.spans.empty()) writeContent(paragraph);
        out_ += '\n';
        return;
    }
    const std::int32_t heading = std::min(paragraph.format.heading, 6);
    const std::string tag = heading > 0 ? "h" + std::to_string(heading) : "p";
    out_ += '<';
    out_ += tag;
    AppendAlignment(out_, paragraph.format.align);
    out_ += '>';
    writeContent(paragraph);
    out_ += "</";
    out_ += tag;
    out_ += '>';
    if (inBody) out_ += '\n';
}

// The runs, each link around the runs it holds; an empty paragraph keeps its line.
void HtmlWriter::writeContent(const HtmlParagraph& paragraph) {
    if (paragraph.spans.empty()) {
        out_ += "<br>";
        return;
    }
    const std::string* openLink = nullptr;
    for (const HtmlSpan& span : paragraph.spans) {
        const bool linked = IsSafeLinkTarget(span.link);
        if (openLink != nullptr && (!linked || *openLink != span.link)) {
            out_ += "</a>";
            openLink = nullptr;
        }
        if (linked && openLink == nullptr) {
            out_ += "<a href=\"";
            AppendHtmlAttribute(out_, span.link);
            out_ += "\" style=\"";
            out_ += kLinkStyle;
            out_ += "\">";
            openLink = &span.link;
        }
        AppendHtmlRun(out_, span.text, span.format);
    }
    if (openLink != nullptr) out_ += "</a>";
}

// A list whose levels above have no item of their own is indented as far as they would be.
void HtmlWriter::writeList(const HtmlBlock& list, bool inBody) {
    const bool numbered = list.list.kind == ListKind::Number;
    out_ += numbered ? "<ol" : "<ul";
    if (numbered) {
        if (list.list.style != NumberStyle::Decimal) {
            out_ += " type=\"";
            out_ += kNumberTypes[static_cast<int>(list.list.style)];
            out_ += '"';
        }
        if (list.list.start != 1) AppendNumber(out_, "start", list.list.start);
    }
    if (const std::int32_t skipped = list.list.level - listLevel_ - 1; skipped > 0) {
        out_ += " style=\"padding-left:";
        out_ += std::to_string(kListIndentPixels * (skipped + 1));
        out_ += "px\"";
    }
    out_ += '>';
    const std::int32_t enclosing = std::exchange(listLevel_, list.list.level);
    for (const auto& item : list.children) writeItem(*item);
    listLevel_ = enclosing;
    out_ += numbered ? "</ol>" : "</ul>";
    if (inBody) out_ += '\n';
}

// An item's paragraph is its text, in the <li> itself; what follows it (deeper lists) after.
void HtmlWriter::writeItem(const HtmlBlock& item) {
    const HtmlParagraph& paragraph = paragraphs_[item.children.front()->paragraph];
    out_ += "<li";
    AppendAlignment(out_, paragraph.format.align);
    out_ += '>';
    writeContent(paragraph);
    writeChildren(item, 1, false);
    out_ += "</li>";
}

// Header rows at a table's top are its head; one further down, or whose cells span below the
// head, keeps its heading cells in the body, where only the cells say what it is.
void HtmlWriter::writeTable(const HtmlBlock& table, bool inBody) {
    out_ += "<table>\n";
    const auto& rows = table.children;
    const std::size_t head = HeadRowCount(rows);
    std::vector<std::int32_t> coveredThrough;  // by column: the last row a cell above spans into
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row == 0 && head > 0) out_ += "<thead>\n";
        if (row == head && head > 0) out_ += "</thead>\n<tbody>\n";
        writeRow(*rows[row], coveredThrough);
    }
    if (head > 0) out_ += head < rows.size() ? "</tbody>\n" : "</thead>\n";
    out_ += "</table>";
    if (inBody) out_ += '\n';
}

// A cell without text holds a line break for each of its paragraphs, as the line the row's
// cells share goes on through it; but while no cell before it in the row has text, and a cell
// follows, its last paragraph ends where the next cell begins, in the same line, and takes
// none. A cell left with nothing is still drawn one line high. Columns a row skips between
// its cells (cells without paragraphs) are empty cells, so that each cell stands in its column;
// those a cell above spans into are left to it.
void HtmlWriter::writeRow(const HtmlBlock& row, std::vector<std::int32_t>& coveredThrough) {
    const std::string cellTag = IsHeaderRow(row) ? "th" : "td";
    const std::string cellEnd = "</" + cellTag + ">";
    out_ += "<tr>";
    bool textBefore = false;
    const auto& cells = row.children;
    const std::int32_t rowNumber = cells.front()->cell.row;
    std::int32_t nextColumn = -1;  // none before the first cell: a tab would come in front of it
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const HtmlBlock& cell = *cells[i];
        const std::int32_t column = std::clamp(cell.cell.column, std::max(nextColumn, 0), kMaxColumns);
        for (std::int32_t skipped = std::max(nextColumn, 0); nextColumn >= 0 && skipped < column; ++skipped) {
            if (static_cast<std::size_t>(skipped) >= coveredThrough.size() || coveredThrough[skipped] < rowNumber) {
                out_ += '<' + cellTag + '>' + cellEnd;
            }
        }
        nextColumn = std::min(column + std::max(cell.cell.columnSpan, 1), kMaxColumns);
        if (coveredThrough.size() < static_cast<std::size_t>(nextColumn)) coveredThrough.resize(nextColumn, -1);
        for (std::int32_t spanned = column; spanned < nextColumn; ++spanned) {
            coveredThrough[spanned] = rowNumber + std::max(cell.cell.rowSpan, 1) - 1;
        }
        out_ += '<';
        out_ += cellTag;
        if (cell.cell.columnSpan > 1) AppendNumber(out_, "colspan", cell.cell.columnSpan);
        if (cell.cell.rowSpan > 1) AppendNumber(out_, "rowspan", cell.cell.rowSpan);
        out_ += '>';
        if (!HasNoText(cell, paragraphs_)) {
            writeChildren(cell, 0, false);
            textBefore = true;
        } else {
            const bool endsInTheLine = !textBefore && i + 1 < cells.size();
            for (std::size_t line = endsInTheLine ? 1 : 0; line < cell.children.size(); ++line) out_ += "<br>";
        }
        out_ += cellEnd;
    }
    out_ += "</tr>\n";
}

std::string_view HtmlStyleSheet() {
    static const std::string sheet = std::string(kStyleSheet) + std::string(kQuoteAndCodeSheet);
    return sheet;
}

std::string WriteHtml(const RichText& document) {
    HtmlWriter writer;
    document.writeRuns(writer);
    return writer.finish();
}

}  // namespace tagwright
