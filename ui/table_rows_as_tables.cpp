// SPDX-License-Identifier: MIT
#include "table_rows_as_tables.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "char_format_conversion.h"
#include "document_runs.h"
#include "structure_conversion.h"

namespace {

using tagwright::ParagraphFormat;

// Tables wider than this are left as lines: a record's column comes from the document, and
// Qt would lay out every cell of so wide a table.
constexpr int kMaxColumns = 1000;

struct Piece {
    QString text;
    QTextCharFormat format;
};

// A cell's text in the order it comes, a paragraph per line of the row it spans, each with its
// own record (a heading's level, an alignment).
struct Paragraph {
    ParagraphFormat record;
    std::vector<Piece> pieces;
};

struct Cell {
    ParagraphFormat record;  // its first paragraph's
    std::vector<Paragraph> paragraphs;
};

// A row's cells by column.
using Row = std::map<int, Cell>;

struct Table {
    int index = -1;
    int firstPosition = 0;
    int lastEnd = 0;  // the end of the last line's text
    std::vector<Row> rows;
    std::vector<int> rowNumbers;  // each row's number in the document's table
};

// The cells of a line whose every unit is in one table's cells, in order; none for other lines.
std::optional<std::vector<Cell>> cellsOf(const QTextBlock& block) {
    std::vector<Cell> cells;
    const auto add = [&](const QTextCharFormat& format, QString text) {
        const std::optional<ParagraphFormat> record = structure::cellOf(format);
        // The tab behind a cell separates it from the next; outside the cells such tabs keep
        // the columns of a row in place where a cell above spans it.
        if (charformat::roleOf(format) == tagwright::TextRole::CellSeparator) {
            if (!record || !record->inTable()) return true;
            text.clear();
        }
        if (!record || !record->inTable() || (!cells.empty() && cells.front().record.cell.table != record->cell.table))
            return false;
        if (cells.empty() || cells.back().record != *record) cells.push_back({*record, {{*record, {}}}});
        if (!text.isEmpty()) cells.back().paragraphs.back().pieces.push_back({text, format});
        return true;
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (!add(it.fragment().charFormat(), it.fragment().text())) return std::nullopt;
    }
    // A row's last cell may hold nothing but the row's break.
    if (block.next().isValid() && !add(paragraphMarkFormat(block), QString()) && cells.empty()) return std::nullopt;
    if (cells.empty()) return std::nullopt;
    return cells;
}

// Adds a line's cells to the table: to its last row when they go on that row (a cell holding
// a break spans lines), else as a row of their own. A cell of a row above that spans this one
// holds only the tab that keeps the columns in place: the cell above has it.
void addLine(Table& table, std::vector<Cell> cells) {
    int rowNumber = 0;
    for (const Cell& cell : cells) rowNumber = std::max(rowNumber, cell.record.cell.row);
    if (table.rows.empty() || table.rowNumbers.back() != rowNumber) {
        table.rows.emplace_back();
        table.rowNumbers.push_back(rowNumber);
    }
    Row& row = table.rows.back();
    for (Cell& cell : cells) {
        if (cell.record.cell.row != rowNumber) continue;
        const auto [it, added] = row.try_emplace(cell.record.cell.column, std::move(cell));
        if (!added) {
            for (auto& paragraph : cell.paragraphs) it->second.paragraphs.push_back(std::move(paragraph));
        }
    }
}

std::vector<Table> findTables(const QTextDocument& document) {
    std::vector<Table> tables;
    bool previousWasRow = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        std::optional<std::vector<Cell>> cells = cellsOf(block);
        if (!cells) {
            previousWasRow = false;
            continue;
        }
        const int index = cells->front().record.cell.table;
        if (!previousWasRow || tables.back().index != index) tables.push_back({index, block.position(), 0, {}, {}});
        tables.back().lastEnd = block.position() + block.length() - 1;
        addLine(tables.back(), std::move(*cells));
        previousWasRow = true;
    }
    return tables;
}

int columnCount(const Table& table) {
    int columns = 0;
    for (const Row& row : table.rows) {
        for (const auto& [column, cell] : row) columns = std::max(columns, column + std::max(cell.record.cell.columnSpan, 1));
    }
    return columns;
}

void fill(QTextTableCell tableCell, const Cell& cell) {
    QTextCursor cursor = tableCell.firstCursorPosition();
    for (std::size_t i = 0; i < cell.paragraphs.size(); ++i) {
        if (i > 0) cursor.insertBlock();
        // The paragraph's own layout; the table is Qt's now.
        ParagraphFormat layout = cell.paragraphs[i].record;
        layout.cell = {};
        QTextBlockFormat paragraph;
        structure::applyToBlock(layout, paragraph);
        cursor.setBlockFormat(paragraph);
        for (const Piece& piece : cell.paragraphs[i].pieces) {
            QTextCharFormat format = piece.format;
            structure::setCell(format, std::nullopt);
            cursor.insertText(piece.text, format);
        }
    }
}

// The header rows at the table's top, which Qt's HTML gives as the table's <thead>. A browser
// ends a cell's row span where its row group ends, so the head ends where no cell of it spans
// further down.
int headerRowCount(const Table& table) {
    int head = 0;
    long long spannedThrough = -1;  // the last row a cell of the header rows so far spans into
    for (int r = 0; r < int(table.rows.size()); ++r) {
        const Row& row = table.rows[std::size_t(r)];
        const auto inHeaderRow = [](const auto& cell) { return cell.second.record.cell.headerRow; };
        if (std::none_of(row.begin(), row.end(), inHeaderRow)) break;
        for (const auto& [column, cell] : row)
            spannedThrough = std::max(spannedThrough, r + std::max(cell.record.cell.rowSpan, 1) - 1LL);
        if (spannedThrough <= r) head = r + 1;
    }
    return head;
}

// Puts the table in place of its lines.
void replaceLines(QTextDocument& document, const Table& table) {
    const int columns = columnCount(table);
    if (columns <= 0 || columns > kMaxColumns) return;
    // Qt puts a table behind a paragraph: the one in front of the lines, whose break the table
    // takes, or at the document's start an empty one, which HTML leaves out.
    QTextCursor cursor(&document);
    cursor.setPosition(std::max(table.firstPosition - 1, 0));
    cursor.setPosition(table.lastEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (table.firstPosition == 0) cursor.setBlockFormat(QTextBlockFormat());
    const int rows = int(table.rows.size());
    QTextTable* qtTable = cursor.insertTable(rows, columns);
    QTextTableFormat format = qtTable->format();
    format.setHeaderRowCount(headerRowCount(table));
    qtTable->setFormat(format);
    for (int r = 0; r < rows; ++r) {
        for (const auto& [column, cell] : table.rows[std::size_t(r)]) {
            const int rowSpan = std::clamp(cell.record.cell.rowSpan, 1, rows - r);
            const int columnSpan = std::clamp(cell.record.cell.columnSpan, 1, columns - column);
            if (rowSpan > 1 || columnSpan > 1) qtTable->mergeCells(r, column, rowSpan, columnSpan);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (const auto& [column, cell] : table.rows[std::size_t(r)]) fill(qtTable->cellAt(r, column), cell);
    }
}

}  // namespace

void showRowsAsTables(QTextDocument& document) {
    std::vector<Table> tables = findTables(document);
    // Qt scans the whole document for its frames at the end of each edit that adds one: all
    // tables go in as one edit, so it scans once.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    // From the end, so that the positions of the tables in front stay as found.
    for (auto it = tables.rbegin(); it != tables.rend(); ++it) replaceLines(document, *it);
    edit.endEditBlock();
}
