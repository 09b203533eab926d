// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/char_format.h"

namespace tagwright {

// The highlighter colors Word offers, by the names DOCX's w:highlight gives them. RTF's
// \highlight shows only these in Word, which takes the nearest one for any other color.
struct HighlightColor {
    std::string_view name;
    std::uint32_t rgb;  // 0x00BBGGRR, as Color holds it
};

inline constexpr std::array<HighlightColor, 16> kHighlightColors = {{
    {"black", 0x000000}, {"blue", 0xFF0000}, {"cyan", 0xFFFF00}, {"green", 0x00FF00},
    {"magenta", 0xFF00FF}, {"red", 0x0000FF}, {"yellow", 0x00FFFF}, {"white", 0xFFFFFF},
    {"darkBlue", 0x800000}, {"darkCyan", 0x808000}, {"darkGreen", 0x008000}, {"darkMagenta", 0x800080},
    {"darkRed", 0x000080}, {"darkYellow", 0x008080}, {"darkGray", 0x808080}, {"lightGray", 0xC0C0C0},
}};

// The highlighter color of that name; "none" (and any other word) is none.
inline std::optional<Color> NamedHighlight(std::string_view name) {
    for (const HighlightColor& color : kHighlightColors) {
        if (color.name == name) return Color::Rgb(color.rgb);
    }
    return std::nullopt;
}

// Whether Word's highlighter can show `color` exactly.
inline bool IsHighlightColor(const Color& color) {
    if (color.automatic) return false;
    for (const HighlightColor& entry : kHighlightColors) {
        if (entry.rgb == color.rgb) return true;
    }
    return false;
}

}  // namespace tagwright
