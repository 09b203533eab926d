// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_table_writer.h"

#include <algorithm>

namespace tagwright {
namespace rtf {
namespace {

constexpr std::int32_t kTableWidthTwips = 9360;  // a row spans 6.5 inches, the cells share it

}  // namespace

void RowDefinition::beginRow(std::int32_t table) {
    if (table != table_) rowsBelow_.clear();
    table_ = table;
    cells_.clear();
}

void RowDefinition::addCell(const TableCell& cell) { cells_.push_back(cell); }

std::int32_t RowDefinition::width() const {
    std::int32_t width = 0;
    for (const TableCell& cell : cells_) width = std::max(width, cell.column + std::max(cell.columnSpan, 1));
    for (std::size_t column = 0; column < rowsBelow_.size(); ++column) {
        if (rowsBelow_[column] > 0) width = std::max(width, static_cast<std::int32_t>(column) + 1);
    }
    return width;
}

std::string RowDefinition::finish(std::int32_t cells, std::int32_t tableColumns) {
    const auto count = static_cast<std::size_t>(std::max(cells, 1));
    std::vector<std::string> merges(count);
    std::vector<bool> hasText(count, false);
    std::vector<bool> continues(count, false);
    if (rowsBelow_.size() < count) rowsBelow_.resize(count, 0);
    for (const TableCell& cell : cells_) {
        const auto column = static_cast<std::size_t>(cell.column);
        if (column >= count || hasText[column]) continue;
        hasText[column] = true;
        // A merge of known length covers the cell (its text is a tab a reader gave the cell);
        // one of unknown length ends at the first cell with text.
        continues[column] = cell.rowSpan == 1 && rowsBelow_[column] > 0 && rowsBelow_[column] != kUnbounded;
        if (!continues[column]) rowsBelow_[column] = 0;
        if (cell.columnSpan > 1) {
            merges[column] += "\\clmgf";
            for (std::size_t next = column + 1; next < count && next < column + static_cast<std::size_t>(cell.columnSpan); ++next) {
                merges[next] += "\\clmrg";
                hasText[next] = true;
            }
        }
        if (cell.rowSpan != 1) {
            merges[column] += "\\clvmgf";
            rowsBelow_[column] = cell.rowSpan == 0 ? kUnbounded : cell.rowSpan - 1;
        }
    }
    std::string out = "\\trowd";
    // A header row, which word processors repeat on each page.
    if (std::any_of(cells_.begin(), cells_.end(), [](const TableCell& cell) { return cell.headerRow; })) out += "\\trhdr";
    const std::int64_t columns = std::max(static_cast<std::int64_t>(count), std::int64_t{tableColumns});
    const std::int64_t cellWidth = std::max<std::int64_t>(kTableWidthTwips / columns, 1);
    for (std::size_t column = 0; column < count; ++column) {
        // An empty cell under a vertical merge continues it; a cell with text ended it above.
        if ((!hasText[column] || continues[column]) && rowsBelow_[column] > 0) {
            merges[column] += "\\clvmrg";
            if (rowsBelow_[column] != kUnbounded) --rowsBelow_[column];
        }
        out += merges[column];
        AppendControl(out, "\\cellx", cellWidth * static_cast<std::int64_t>(column + 1));
    }
    return out;
}

}  // namespace rtf

std::int32_t RtfTableWriter::depthOf(const ParagraphFormat& format) const {
    if (!format.inTable()) {
        return 0;
    }
    const auto table = static_cast<std::size_t>(format.cell.table);
    return table < tableDepths_.size() ? std::max(tableDepths_[table], 1) : 1;
}

bool RtfTableWriter::holdsBreak() {
    breakHeld_ = !rows_.empty();
    return breakHeld_;
}

bool RtfTableWriter::continuesRow(OpenRow& row, const ParagraphFormat& format) {
    if (row.table < 0) {
        row.table = format.cell.table;  // the first paragraph of a row that began with a nested table
        row.row = format.cell.row;
        definitions_[rows_.size() - 1].beginRow(row.table);
    }
    return row.table == format.cell.table && row.row == format.cell.row;
}

void RtfTableWriter::enterRows(const ParagraphFormat& format, const std::string& words) {
    const auto depth = static_cast<std::size_t>(depthOf(format));
    if (breakHeld_) {
        breakHeld_ = false;
        if (depth > 0 && depth <= rows_.size() && continuesRow(rows_[depth - 1], format)) {
            // Nested rows the break ends are over without one: it follows them, in this row.
            while (rows_.size() > depth) {
                endRow(false);
                structure_.writeWords(words);  // the cell words that follow are of this depth
                rows_.back().afterNestedTable = false;
            }
            if (format.cell.column != rows_.back().column) {
                // The cell ends with the break, which the reader gives it when \par follows
                // \cell (and the empty cells up to the next one).
                if (rows_.back().cellOpen) closeCell();
                padCells(format.cell.column);
            }
            body_ += "\\par\n";  // the cell goes on
        } else if (depth > rows_.size()) {
            body_ += "\\par\n";  // a table nested in the cell begins
        } else {
            endRow(true);
        }
    }
    // Rows that end without a break: a nested row's text may go on in its outer cell's line;
    // an outermost row ends with \row, which reads as a break.
    while (rows_.size() > depth || (depth > 0 && rows_.size() == depth && !continuesRow(rows_.back(), format))) {
        endRow(rows_.size() == 1);
    }
    if (rows_.size() < depth) {
        structure_.closeLink();  // a field holds no table
    }
    if (definitions_.size() < depth) definitions_.resize(depth);
    while (rows_.size() < depth) {
        OpenRow row;
        row.start = body_.size();
        if (rows_.size() + 1 == depth) {
            row.table = format.cell.table;
            row.row = format.cell.row;
            definitions_[rows_.size()].beginRow(row.table);
        }
        rows_.push_back(row);
    }
}

void RtfTableWriter::enterCell(const ParagraphFormat& format) {
    const auto depth = static_cast<std::size_t>(depthOf(format));
    if (depth == 0) {
        return;
    }
    OpenRow& row = rows_.back();
    row.afterNestedTable = false;  // the paragraph's words are of this depth
    if (row.cellOpen && format.cell.column != row.column) {
        closeCell();
    }
    if (!row.cellOpen) {
        padCells(format.cell.column);
        definitions_[depth - 1].addCell(format.cell);
        row.cellOpen = true;
        row.column = format.cell.column;
    }
}

void RtfTableWriter::endCell() {
    if (!rows_.empty() && rows_.back().cellOpen) {
        closeCell();
    }
}

void RtfTableWriter::finish() {
    for (; !rows_.empty(); breakHeld_ = false) {
        endRow(breakHeld_);
    }
}

// \cell ends a cell of an outermost table, \nestcell one of a nested table.
void RtfTableWriter::closeCell() {
    structure_.closeLink();
    endNestedContent();
    OpenRow& row = rows_.back();
    body_ += rows_.size() == 1 ? "\\cell " : "\\nestcell ";
    ++row.cellsWritten;
    row.cellOpen = false;
}

void RtfTableWriter::padCells(std::int32_t column) {
    OpenRow& row = rows_.back();
    if (row.cellsWritten < column) endNestedContent();
    for (; row.cellsWritten < column; ++row.cellsWritten) {
        body_ += rows_.size() == 1 ? "\\cell " : "\\nestcell ";
    }
}

// LibreOffice drops the whole outer row when its \cell comes right after a nested table's last
// row; Word always ends such a cell with a paragraph of the cell's depth.
void RtfTableWriter::endNestedContent() {
    OpenRow& row = rows_.back();
    if (!row.afterNestedTable) return;
    row.afterNestedTable = false;
    body_ += "\\pard\\intbl";
    if (rows_.size() > 1) rtf::AppendControl(body_, "\\itap", static_cast<std::int64_t>(rows_.size()));
    body_ += ' ';
}

void RtfTableWriter::endRow(bool withBreak) {
    structure_.closeLink();
    if (rows_.back().cellOpen) {
        closeCell();
    }
    rtf::RowDefinition& definition = definitions_[rows_.size() - 1];
    const auto table = static_cast<std::size_t>(rows_.back().table);
    const std::int32_t tableColumns = table < tableColumns_.size() ? tableColumns_[table] : 0;
    // Every row has all its table's cells, the empty ones at its end too.
    padCells(std::max(definition.width(), tableColumns));
    const OpenRow& row = rows_.back();
    const std::string words = definition.finish(row.cellsWritten, tableColumns);
    if (rows_.size() == 1) {
        body_.insert(row.start, words + ' ');
        // Where tables nest, the row's definition also ends it, as Word writes it: readers of
        // nested tables take the outer row's cells from the definition before \row.
        if (!tableDepths_.empty()) body_ += words + ' ';
        if (withBreak) {
            body_ += "\\row\n";
        }
    } else {
        // A nested row's definition comes at its end, its break for readers of any kind after it.
        body_ += "{\\*\\nesttableprops";
        body_ += words;
        body_ += "\\nestrow}";
        if (withBreak) {
            body_ += "{\\nonesttables\\par}\n";
        }
        // What follows, the next nested row or the outer cell's text, states its depth again.
        structure_.restateWords();
    }
    rows_.pop_back();
    if (!rows_.empty()) rows_.back().afterNestedTable = true;
}

namespace {

struct TableSpan {
    std::int32_t first = -1;   // where its first and last paragraph records begin
    std::int32_t last = -1;
    std::int32_t parent = -1;  // the table in whose row it begins, inside a line
    std::int32_t columns = 0;  // through the last column a cell spans
};

// Every table's span, by table number.
std::vector<TableSpan> SpansOf(const Editor& document) {
    std::vector<TableSpan> spans;  // by table
    ParagraphFormat previous;
    std::u16string before;
    const std::int32_t length = document.TextLength();
    for (std::int32_t p = 0; p < length; p = document.StructureRunEnd(p)) {
        const ParagraphFormat record = document.ParagraphAt(p);
        if (p > 0 && record == previous) continue;  // a link that begins or ends
        if (record.inTable()) {
            const auto table = static_cast<std::size_t>(record.cell.table);
            if (spans.size() <= table) spans.resize(table + 1);
            TableSpan& span = spans[table];
            if (span.first < 0) {
                span.first = p;
                // A table that begins in the line of another's row is in a cell of that row.
                before.clear();
                if (p > 0) document.AppendText(p - 1, p, before);
                const bool inLine = !before.empty() && before[0] != u'\r' && before[0] != u'\n';
                if (inLine && previous.inTable() && previous.cell.table != record.cell.table) span.parent = previous.cell.table;
            }
            span.last = p;
            span.columns = std::max(span.columns, record.cell.column + std::max(record.cell.columnSpan, 1));
        }
        previous = record;
    }
    return spans;
}

}  // namespace

RtfTableShapes RtfTableWriter::ShapesOf(const Editor& document) {
    const std::vector<TableSpan> spans = SpansOf(document);
    RtfTableShapes shapes;
    for (const TableSpan& span : spans) shapes.columns.push_back(span.columns);
    // A table a nested one begins in reaches at least to that one's end.
    std::vector<std::int32_t> lasts(spans.size());
    for (std::size_t table = spans.size(); table-- > 0;) {
        const TableSpan& span = spans[table];
        lasts[table] = std::max(lasts[table], span.last);
        if (span.parent >= 0 && static_cast<std::size_t>(span.parent) < table) {
            lasts[static_cast<std::size_t>(span.parent)] = std::max(lasts[static_cast<std::size_t>(span.parent)], lasts[table]);
        }
    }
    // Tables are numbered as they begin: one whose first paragraph comes after a later one's
    // began before it, in a cell that holds the later one first.
    std::vector<std::int32_t> begins(spans.size(), -1);
    std::int32_t begin = -1;
    for (std::size_t table = spans.size(); table-- > 0;) {
        const std::int32_t first = spans[table].first;
        if (first >= 0 && (begin < 0 || first < begin)) begin = first;
        begins[table] = first < 0 ? -1 : begin;
    }
    std::vector<std::int32_t> depths(spans.size(), 1);
    std::vector<std::size_t> enclosing;  // tables open around the one looked at, innermost last
    bool nested = false;
    for (std::size_t table = 0; table < spans.size(); ++table) {
        const std::int32_t first = begins[table];
        if (first < 0) continue;
        while (!enclosing.empty() && lasts[enclosing.back()] < first) enclosing.pop_back();
        depths[table] = static_cast<std::int32_t>(enclosing.size()) + 1;
        nested = nested || depths[table] > 1;
        enclosing.push_back(table);
    }
    if (nested) shapes.depths = std::move(depths);
    return shapes;
}

}  // namespace tagwright
