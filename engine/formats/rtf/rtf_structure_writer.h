// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/paragraph_format.h"

// The parts of RTF that carry a document's structure, as word processors read them: the
// paragraph words (\intbl, \q*, \outlinelevel, \ls \ilvl), the list table with its override
// table, and a table row's definition with its merges.

namespace tagwright::rtf {

// The lists of a document: each run of list paragraphs is one list of its own (so that a word
// processor counts it from its start), whose levels take the kind, style and start of the
// items at that level. A list item of a level the list already shows otherwise begins a new one.
class ListWriter {
public:
    // The \ls number of a list item, continuing the list of the paragraphs before it.
    std::int32_t itemNumber(const ListMembership& item);
    // A paragraph outside lists: the next item begins a new list.
    void endList() { open_ = false; }

    // The \listtable and \listoverridetable groups; empty when there is no list.
    std::string tables() const;

private:
    static constexpr std::size_t kLevels = 9;
    using Levels = std::array<std::optional<ListMembership>, kLevels>;
    std::vector<Levels> lists_;
    bool open_ = false;
};

// The paragraph words of `format` after \pard: heading style, table (nested `depth` deep),
// alignment, outline level, list.
std::string ParagraphWords(const ParagraphFormat& format, std::int32_t listNumber, std::int32_t depth);

// Whether paragraph words name a paragraph style (a heading's).
bool NamesStyle(std::string_view words);

// The \stylesheet group with the Normal style (\s0) and a "heading N" paragraph style for each
// level in `headingLevels` (\sN holds level N); empty when there is none. Word processors make headings from paragraph
// styles, some from the style alone: each heading paragraph names its style beside its own
// \outlinelevel. The styles set no character format, so the runs keep exactly their own.
std::string HeadingStyleSheet(const std::set<std::int32_t>& headingLevels);

// The cells of the table row being written and the vertical merges running down its table:
// makes the row's \trowd definition, with the merge words word processors read (\clmgf and
// \clmrg across, \clvmgf and \clvmrg down).
class RowDefinition {
public:
    // A row of table `table` begins; a new table starts without merges running into it.
    void beginRow(std::int32_t table);
    // A cell with text (or the first paragraph of an empty row), at its column.
    void addCell(const TableCell& cell);
    // How many cells the row must have: through its last cell's span and the merges running down.
    std::int32_t width() const;
    // "\trowd" with every cell's merge words and right edge; moves the vertical merges on.
    std::string finish(std::int32_t cells);

private:
    static constexpr std::int32_t kUnbounded = INT32_MAX;
    std::int32_t table_ = -1;
    std::vector<TableCell> cells_;
    std::vector<std::int32_t> rowsBelow_;  // per column: rows a vertical merge still covers
};

}  // namespace tagwright::rtf
