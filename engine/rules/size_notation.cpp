// SPDX-License-Identifier: MIT
#include "rules/size_notation.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tagwright {
namespace {

// The standard sizes in half points, so that 7.5 and 13.5 points stay whole numbers.
constexpr std::array<std::int64_t, 7> kHtmlHalfPoints{15, 20, 24, 27, 36, 48, 72};
constexpr std::array<std::int64_t, 7> kCssHalfPoints{14, 15, 20, 24, 27, 36, 48};
constexpr std::array<std::string_view, 7> kCssNames{"xx-small", "x-small", "small", "medium",
                                                    "large",    "x-large", "xx-large"};

// 1-based index of the standard size nearest to `points`; of two equally near, the larger.
std::int32_t NearestStandard(const std::array<std::int64_t, 7>& halfPoints, std::int64_t points) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < halfPoints.size(); ++i) {
        if (std::llabs(2 * points - halfPoints[i]) <= std::llabs(2 * points - halfPoints[best])) best = i;
    }
    return static_cast<std::int32_t>(best + 1);
}

std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator) {
    return numerator / denominator - (numerator % denominator != 0 && (numerator < 0) != (denominator < 0) ? 1 : 0);
}
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t denominator) { return -FloorDiv(-numerator, denominator); }

std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

SizeRange NotationRange(SizeNotation notation) {
    switch (notation) {
    case SizeNotation::Points: return {1, 1638};
    case SizeNotation::Pixels: return {1, 2184};
    case SizeNotation::Percent: return {1, 1000};
    case SizeNotation::Html:
    case SizeNotation::Css: break;
    }
    return {1, 7};
}

std::int32_t SizeInNotation(SizeNotation notation, std::int32_t points, std::int32_t basePoints) {
    const std::int64_t pt = points;
    const std::int64_t base = std::max(basePoints, 1);
    switch (notation) {
    case SizeNotation::Points: return points;
    // pt * 4 / 3 is never a half, so adding a half and truncating rounds it half up.
    case SizeNotation::Pixels: return ToInt32(pt >= 0 ? (8 * pt + 3) / 6 : -((-8 * pt + 3) / 6));
    case SizeNotation::Percent: return ToInt32(pt >= 0 ? (200 * pt + base) / (2 * base) : 0);
    case SizeNotation::Html: return NearestStandard(kHtmlHalfPoints, pt);
    case SizeNotation::Css: break;
    }
    return NearestStandard(kCssHalfPoints, pt);
}

std::int32_t SizeOnForumScale(std::int32_t points, std::int32_t basePoints, std::int64_t forumBodyHundredths,
                              SizeRange range) {
    const std::int64_t base = std::max(basePoints, 1);
    // On the forum's scale the size is forumBodyHundredths * points / (100 * base); doubled,
    // so that the halves between whole numbers stay exact.
    const std::int64_t twice = 2 * forumBodyHundredths * points;
    const std::int64_t unit = 200 * base;
    std::int64_t value = FloorDiv(forumBodyHundredths + 50, 100);
    if (points > base) {
        value = std::max(FloorDiv(twice + unit / 2, unit), FloorDiv(forumBodyHundredths, 100) + 1);
    } else if (points < base) {
        value = std::min(CeilDiv(twice - unit / 2, unit), CeilDiv(forumBodyHundredths, 100) - 1);
    }
    return ToInt32(std::clamp<std::int64_t>(value, range.low, range.high));
}

std::string_view CssSizeName(std::int32_t value) {
    return kCssNames[static_cast<std::size_t>(std::clamp(value, 1, 7) - 1)];
}

}  // namespace tagwright
