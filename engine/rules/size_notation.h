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

// The size on a forum's own scale: the forum's body size (in hundredths of the forum's unit)
// times points / basePoints, as a whole number of that unit within `range`. Above the base the
// result is above the forum's body and below the base below it, as far as the range allows: the
// nearest whole number on that side, of two equally near the larger above and the smaller below.
// basePoints below 1 counts as 1.
std::int32_t SizeOnForumScale(std::int32_t points, std::int32_t basePoints, std::int64_t forumBodyHundredths,
                              SizeRange range);

// "xx-small" .. "xx-large" for 1 .. 7.
std::string_view CssSizeName(std::int32_t value);

}  // namespace tagwright
