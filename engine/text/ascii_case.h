// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// A unit with A-Z turned to a-z and every other unit as it is: the letter case that CSS, HTML
// and BBCode names ignore, for 8-bit and UTF-16 text alike.
template <class Unit>
constexpr Unit LowerAscii(Unit unit) {
    return unit >= Unit('A') && unit <= Unit('Z') ? static_cast<Unit>(unit - Unit('A') + Unit('a')) : unit;
}

// A copy of `text` with A-Z turned to a-z.
template <class Unit>
std::basic_string<Unit> LowerAsciiCopy(std::basic_string_view<Unit> text) {
    std::basic_string<Unit> lower(text);
    for (Unit& unit : lower) unit = LowerAscii(unit);
    return lower;
}

// Whether two names are equal but for the case of ASCII letters.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

}  // namespace tagwright
