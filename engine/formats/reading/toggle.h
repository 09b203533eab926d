// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tagwright {

// A yes/no property as one level of a style hierarchy states it: not at all, off or on.
enum class Toggle : std::uint8_t { Unset, Off, On };

// The later of two levels where it is set (a style over the one it is based on).
inline Toggle Overlay(Toggle under, Toggle over) { return over == Toggle::Unset ? under : over; }

// Word's rule for its toggle properties (bold, italic, strikeout, caps, hidden...): starting
// from the document default, each style level that turns the property on flips it (a bold
// character style in a bold paragraph style gives normal text); direct formatting decides.
inline bool ResolveToggle(Toggle documentDefault, std::initializer_list<Toggle> styleLevels, Toggle direct) {
    if (direct != Toggle::Unset) return direct == Toggle::On;
    bool on = documentDefault == Toggle::On;
    for (const Toggle level : styleLevels) {
        if (level == Toggle::On) on = !on;
    }
    return on;
}

}  // namespace tagwright
