// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tagwright {

// A table's grid as a word processor shows it: the edges between its columns at their
// positions, where two edges closer than a fine line (20 twips, a 72nd of an inch) are one,
// as LibreOffice draws them. A grid column narrower than that holds no cell of its own, so the
// cells right of it stand in the column a reader sees them in. Without widths (a grid that does
// not give each column's), every grid column is one.
class GridColumns {
public:
    // The next grid column, left to right: its width in twips, or none.
    void add(std::optional<std::int64_t> widthTwips);
    // The shown column where grid column `gridColumn` begins.
    std::int32_t shown(std::int32_t gridColumn) const;

private:
    static constexpr std::int64_t kSameEdgeTwips = 20;
    bool widthsKnown_ = true;
    std::int64_t position_ = 0;  // of the right edge of the columns given
    std::int64_t anchor_ = 0;    // of the shown edge the last edges fall in with
    std::vector<std::int32_t> shownAt_{0};  // by grid edge: the shown column it begins
};

}  // namespace tagwright
