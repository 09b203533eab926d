// SPDX-License-Identifier: MIT
#include "formats/reading/vertical_merges.h"

#include <utility>

namespace tagwright {

void VerticalMerges::cell(std::int32_t table, std::int32_t row, std::int32_t column, bool begins, bool continues) {
    if (table != table_) endTable();
    table_ = table;
    const auto merge = running_.find(column);
    if (merge != running_.end()) {
        if (continues && !begins) {
            ++merge->second.rows;
            merge->second.continued = true;
            return;
        }
        end(merge);
    }
    if (begins) running_[column] = Running{row, 1, true};
}

void VerticalMerges::endRow() {
    for (auto merge = running_.begin(); merge != running_.end();) {
        if (merge->second.continued) {
            merge->second.continued = false;
            ++merge;
        } else {
            end(merge++);
        }
    }
}

void VerticalMerges::endTable() {
    while (!running_.empty()) end(running_.begin());
}

std::vector<TableCell> VerticalMerges::takeEnded() { return std::exchange(ended_, {}); }

void VerticalMerges::end(std::map<std::int32_t, Running>::iterator merge) {
    ended_.push_back(TableCell{table_, merge->second.row, merge->first, merge->second.rows, 1});
    running_.erase(merge);
}

}  // namespace tagwright
