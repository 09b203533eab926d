// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/editor.h"
#include "model/paragraph_format.h"

namespace tagwright {

// What the scan needs to know of a document's tables before it writes them, read once from the
// editor's paragraph records: how many grid columns each table has, and which table is nested
// in which cell. A table whose paragraphs lie between two paragraphs of another table is nested
// in the cell of that table they follow. (One at the very end of a table, or at the start of a
// cell before any of its text, shows no sign of it: it counts as a table of its own.)
class TableLayout {
public:
    explicit TableLayout(const Editor& editor);

    // The table's grid columns: the furthest a cell of it reaches, spans counted.
    std::int32_t width(std::int32_t table) const;
    // The cells around `cell`, outermost first, then `cell` itself.
    std::vector<TableCell> chain(const TableCell& cell) const;
    // The outermost cell around `cell` (itself when its table is nested in none).
    TableCell outermost(const TableCell& cell) const;

private:
    struct Table {
        std::int32_t width = 0;
        bool nested = false;
        TableCell parent;  // the cell it is nested in
    };
    void enter(const TableCell& cell);

    std::unordered_map<std::int32_t, Table> tables_;
    // The tables open at the paragraph read last, outermost first, each at its latest cell;
    // those above another are nested in it if it goes on after them.
    std::vector<TableCell> open_;
};

}  // namespace tagwright
