// SPDX-License-Identifier: MIT
#include "formats/reading/grid_columns.h"

#include <algorithm>

namespace tagwright {

void GridColumns::add(std::optional<std::int64_t> widthTwips) {
    if (!widthTwips) widthsKnown_ = false;
    position_ += std::clamp<std::int64_t>(widthTwips.value_or(0), 0, INT32_MAX);
    std::int32_t column = shownAt_.back();
    if (position_ - anchor_ > kSameEdgeTwips) {
        ++column;
        anchor_ = position_;
    }
    shownAt_.push_back(column);
}

std::int32_t GridColumns::shown(std::int32_t gridColumn) const {
    if (!widthsKnown_ || gridColumn <= 0) return std::max(gridColumn, 0);
    const auto edges = static_cast<std::int32_t>(shownAt_.size());
    // Columns past the grid (a row longer than the document declares) each count.
    if (gridColumn >= edges) return shownAt_.back() + (gridColumn - edges + 1);
    return shownAt_[static_cast<std::size_t>(gridColumn)];
}

}  // namespace tagwright
