// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/paragraph_format.h"

namespace tagwright {

// The vertical merges running down one table, for readers that stream: RTF and DOCX mark the
// cell a merge begins at and each cell below that continues it, so the first cell's row span
// is known only where the merge ends. Each row gives its cells, then ends.
class VerticalMerges {
public:
    // A cell of `row` at `column`: it begins a merge, continues the one above it, or neither
    // (which ends a merge above it).
    void cell(std::int32_t table, std::int32_t row, std::int32_t column, bool begins, bool continues);
    // The row ends: merges it did not continue end above it.
    void endRow();
    // The table ends, and every merge in it.
    void endTable();
    // The first cells of the merges that ended since the last call, with their row spans.
    std::vector<TableCell> takeEnded();

private:
    struct Running {
        std::int32_t row = 0;
        std::int32_t rows = 1;
        bool continued = true;  // in the row being given
    };
    void end(std::map<std::int32_t, Running>::iterator merge);

    std::int32_t table_ = -1;
    std::map<std::int32_t, Running> running_;  // by column
    std::vector<TableCell> ended_;
};

}  // namespace tagwright
