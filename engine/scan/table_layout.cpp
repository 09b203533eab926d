// SPDX-License-Identifier: MIT
#include "scan/table_layout.h"

#include <algorithm>

namespace tagwright {

TableLayout::TableLayout(const Editor& editor) {
    const std::int32_t length = editor.TextLength();
    for (std::int32_t at = 0; at < length;) {
        enter(editor.ParagraphAt(at).cell);
        at = std::max(at + 1, editor.StructureRunEnd(at));
    }
}

void TableLayout::enter(const TableCell& cell) {
    if (cell.table < 0) {
        open_.clear();
        return;
    }
    Table& table = tables_[cell.table];
    table.width = std::max(table.width, cell.column + std::max(1, cell.columnSpan));
    const auto found = std::find_if(open_.begin(), open_.end(), [&](const TableCell& open) { return open.table == cell.table; });
    if (found == open_.end()) {
        open_.push_back(cell);
        return;
    }
    // Back in a table that was open: the tables opened since lie inside it, each in the cell of
    // the one below it at the time it began.
    for (auto inner = found + 1; inner != open_.end(); ++inner) {
        Table& nested = tables_[inner->table];
        if (nested.nested) continue;
        nested.nested = true;
        nested.parent = *(inner - 1);
    }
    open_.erase(found + 1, open_.end());
    *found = cell;
}

std::int32_t TableLayout::width(std::int32_t table) const {
    const auto found = tables_.find(table);
    return found == tables_.end() ? 0 : found->second.width;
}

std::vector<TableCell> TableLayout::chain(const TableCell& cell) const {
    std::vector<TableCell> cells{cell};
    // A table is nested in one that began before it, so the chain ends.
    for (auto found = tables_.find(cell.table); found != tables_.end() && found->second.nested;
         found = tables_.find(found->second.parent.table)) {
        if (cells.size() > tables_.size()) break;
        cells.push_back(found->second.parent);
    }
    std::reverse(cells.begin(), cells.end());
    return cells;
}

TableCell TableLayout::outermost(const TableCell& cell) const { return chain(cell).front(); }

}  // namespace tagwright
