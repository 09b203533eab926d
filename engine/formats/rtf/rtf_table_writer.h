// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/rtf/rtf_structure_writer.h"
#include "model/editor.h"
#include "model/paragraph_format.h"

namespace tagwright {

namespace rtf {

// The cells of the table row being written and the vertical merges running down its table:
// makes the row's \trowd definition, with \trhdr for a header row and the merge words word
// processors read (\clmgf and \clmrg across, \clvmgf and \clvmrg down).
class RowDefinition {
public:
    // A row of table `table` begins; a new table starts without merges running into it.
    void beginRow(std::int32_t table);
    // A cell with text (or the first paragraph of an empty row), at its column.
    void addCell(const TableCell& cell);
    // How many cells the row must have: through its last cell's span and the merges running down.
    std::int32_t width() const;
    // "\trowd" with every cell's merge words and right edge; moves the vertical merges on.
    // `tableColumns`: how many columns the table's widest row has, so that the rows of a table
    // share their cells' edges; 0 when not known (the row's cells then share the row).
    std::string finish(std::int32_t cells, std::int32_t tableColumns);

private:
    static constexpr std::int32_t kUnbounded = INT32_MAX;
    std::int32_t table_ = -1;
    std::vector<TableCell> cells_;
    std::vector<std::int32_t> rowsBelow_;  // per column: rows a vertical merge still covers
};


}  // namespace rtf

// What the table writer knows of a document's tables beforehand, by table number: how deep
// each is nested (1 outermost; empty when none is nested) and how many columns it has.
struct RtfTableShapes {
    std::vector<std::int32_t> depths;
    std::vector<std::int32_t> columns;
};

// The tables of an RTF document, from the records of their paragraphs: a row's cells with
// \cell (\nestcell in a nested table), empty cells up to the next one with text, the row's
// definition in front of it (a nested row's at its end; where tables nest, an outer row's at its
// end too, as Word writes it), \row, and the rows of tables nested in a cell inside that cell,
// each stating its depth again. A break inside a row is held until the next paragraph tells
// whether the cell goes on or the row ends.
class RtfTableWriter {
public:
    // `shapes`: tables not listed are outermost, their columns not known.
    RtfTableWriter(std::string& body, RtfStructureWriter& structure, RtfTableShapes shapes)
        : body_(body), structure_(structure), tableDepths_(std::move(shapes.depths)), tableColumns_(std::move(shapes.columns)) {}

    // How many tables deep the paragraph is: 0 outside tables.
    std::int32_t depthOf(const ParagraphFormat& format) const;
    bool inRow() const { return !rows_.empty(); }
    // A paragraph break: held when a row is open (the next paragraph tells what it ends).
    bool holdsBreak();
    bool breakHeld() const { return breakHeld_; }

    // A paragraph of `format` begins: the held break and the rows it leaves written, the rows
    // it begins opened. `words` are its paragraph words.
    void enterRows(const ParagraphFormat& format, const std::string& words);
    // After the paragraph words: the paragraph's cell opened, the cells before it padded.
    void enterCell(const ParagraphFormat& format);
    // The text goes on in the row's line: the open cell ends.
    void endCell();
    // The document ends: every open row too.
    void finish();

    // The shapes of the tables of `document`, from its paragraph records. A table whose
    // paragraphs all lie between two paragraphs of another is nested in its cell, which the
    // rows of the other show only when it goes on after it.
    static RtfTableShapes ShapesOf(const Editor& document);

private:
    // A table row being written, in the row of each table it is nested in.
    struct OpenRow {
        std::int32_t table = -1;      // -1 until a paragraph of it comes (a cell that begins with a nested table)
        std::int32_t row = 0;
        std::size_t start = 0;        // where an outermost row's definition goes
        std::int32_t cellsWritten = 0;
        std::int32_t column = 0;      // the open cell's
        bool cellOpen = false;
        bool afterNestedTable = false;  // a nested table's last row is the open cell's last content
    };
    bool continuesRow(OpenRow& row, const ParagraphFormat& format);
    void closeCell();
    // Where a nested table's last row ends the open cell's content, a paragraph of the cell's
    // own depth, which holds the cell's end.
    void endNestedContent();
    // Empty cells up to `column`: cells without text, or those a merge covers.
    void padCells(std::int32_t column);
    // Ends the open row: its last cells, its definition in front of it, \row when the row's
    // break is written (a row the document ends in without one has none).
    void endRow(bool withBreak);

    std::string& body_;
    RtfStructureWriter& structure_;
    std::vector<std::int32_t> tableDepths_;
    std::vector<std::int32_t> tableColumns_;
    bool breakHeld_ = false;
    std::vector<OpenRow> rows_;                    // outermost first
    std::vector<rtf::RowDefinition> definitions_;  // by depth - 1
};

}  // namespace tagwright
