// SPDX-License-Identifier: MIT
#pragma once

#include "model/char_format.h"

namespace tagwright {

// How well text of one color reads on another, by WCAG 2's contrast ratio: (L1 + 0.05) /
// (L2 + 0.05) of the lighter and darker colors' relative luminance, from 1 (the same) to 21
// (black on white). Colors are RGB, 0x00BBGGRR.
double ContrastRatio(std::uint32_t first, std::uint32_t second);

// Under this ratio text is hard to read: WCAG's floor for large text, which forums' colored
// words often are not, so a color under it is as good as lost.
inline constexpr double kReadableContrast = 3.0;
inline constexpr double kMaxContrast = 21.0;

}  // namespace tagwright
