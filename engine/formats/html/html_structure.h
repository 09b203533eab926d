// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/paragraph_format.h"

namespace tagwright {

// The alignment an align attribute or a CSS text-align value names; nullopt for any other value.
std::optional<Alignment> HtmlAlignmentNamed(std::string_view value);

// How a list's items are marked: by a bullet, or by a number in a counting style.
struct HtmlListLook {
    ListKind kind = ListKind::Bullet;
    NumberStyle style = NumberStyle::Decimal;
};

// The look a type attribute ("1", "a", "I", "disc"; its letters' case counts) or a CSS
// list-style-type or list-style value names ("lower-alpha", "upper-roman outside"); nullopt
// for one that names none.
std::optional<HtmlListLook> HtmlListLookNamed(std::string_view value);

// The look of the label Word writes before a paragraph it numbers (between its
// <![if !supportLists]> markers): a number in the style its counter shows in ("iv.", "b)",
// "1.2."), else a bullet.
HtmlListLook WordLabelLook(std::u16string_view label);

// One <table>'s grid: rows as they begin, and each cell placed at the first column that no
// cell above spans down into, as browsers lay them out. Header rows are those of <thead>, and
// a table's first row when it begins with a heading cell (<th>): rows below that begin with one
// have headings for their row, not the columns.
class HtmlTableGrid {
public:
    explicit HtmlTableGrid(std::int32_t index) : index_(index) {}

    // A row begins, in the table's <thead> or not.
    void rowStart(bool inHead = false);
    // The cell beginning here, spanning `rowSpan` rows and `columnSpan` columns (at least 1); a
    // heading cell (<th>) or not.
    TableCell cellStart(std::int32_t rowSpan, std::int32_t columnSpan, bool heading = false);

private:
    std::int32_t index_;
    std::int32_t row_ = -1;
    std::int32_t nextColumn_ = 0;
    bool headerRow_ = false;
    bool rowHasCell_ = false;
    std::vector<std::int32_t> rowsBelow_;  // per column: rows further down a span above covers
    std::vector<bool> covered_;            // per column: covered in the current row
};

}  // namespace tagwright
