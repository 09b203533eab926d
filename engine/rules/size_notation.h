// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace tagwright {

// The notations a size takes in the tag of an #AnySize rule. Points are whole points, as rules
// see a character's size.
enum class SizeNotation : std::uint8_t { Points, Pixels, Percent, Html, Css };

struct SizeRange {
    std::int32_t low;
    std::int32_t high;
};

// The values a notation can take: pt 1-1638, px 1-2184, percent 1-1000, html 1-7, and css
// 1-7 for xx-small .. xx-large.
SizeRange NotationRange(SizeNotation notation);

// The size in the notation, rounded (px = pt * 4 / 3 and percent = 100 * pt / base, both
// half up; html and css the nearest standard size, ties to the larger), not yet clamped.
// basePoints below 1 counts as 1.
std::int32_t SizeInNotation(SizeNotation notation, std::int32_t points, std::int32_t basePoints);

// "xx-small" .. "xx-large" for 1 .. 7.
std::string_view CssSizeName(std::int32_t value);

}  // namespace tagwright
