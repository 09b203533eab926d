// SPDX-License-Identifier: MIT
#pragma once

namespace tagwright {

// A unit with A-Z turned to a-z and every other unit as it is: the letter case that CSS, HTML
// and BBCode names ignore, for 8-bit and UTF-16 text alike.
template <class Unit>
constexpr Unit LowerAscii(Unit unit) {
    return unit >= Unit('A') && unit <= Unit('Z') ? static_cast<Unit>(unit - Unit('A') + Unit('a')) : unit;
}

}  // namespace tagwright
