// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tagwright {

// The space before or after a paragraph whose spacing is automatic (RTF \sbauto and \saauto,
// DOCX w:beforeAutospacing and w:afterAutospacing): 14 points, as Word and LibreOffice lay it
// out, a browser's paragraph margin.
constexpr std::int32_t kAutoSpacingTwips = 280;

}  // namespace tagwright
