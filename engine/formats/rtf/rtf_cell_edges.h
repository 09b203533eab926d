// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/paragraph_format.h"

namespace tagwright::rtf {

// Where RTF tables' cells stand by their edges. Rows of one table may part their cells at other
// edges (\cellx): the table's columns are all the edges of its rows, so a cell's column, counted
// among its row's cells as the text gives them, becomes the column its left edge shows it in,
// once the table has ended.
class CellEdges {
public:
    // Row `row` of `table` begins under the row definition numbered `definition`, whose cells'
    // right edges from the row's left are `edges`; null for a row without one.
    void rowBegins(std::int32_t table, std::int32_t row, std::uint64_t definition, const std::vector<std::int32_t>* edges);
    // The tables given have ended: their columns are known.
    void layOut();
    // `cell` in the columns of its table's edges (after layOut).
    void place(TableCell& cell) const;
    void clear() { tables_.clear(); }

private:
    struct Table {
        std::vector<std::vector<std::int32_t>> definitions;  // each kept once, however many rows reuse it
        std::vector<std::int32_t> rows;                       // by row: its definition, -1 for none
        std::uint64_t lastDefinition = UINT64_MAX;
        // By definition, per cell: its first shown column and the one after it.
        std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> placed;
    };
    std::map<std::int32_t, Table> tables_;
};

}  // namespace tagwright::rtf
