// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace tagwright {

// A color value: signed 32 bits, RGB as 0x00BBGGRR, system colors 0x80000000 + index.
using TColor = std::int32_t;

// What an automatic ("follow the desktop") text color reads as.
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);

// Style set as one byte: bold 1, italic 2, underline 4, strikeout 8.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// The three attributes the scan compares: two formats with equal Attributes look the same to it.
struct Attributes {
    TFontStyles style = 0;
    std::int32_t size = 0;
    TColor color = 0;

    bool operator==(const Attributes&) const = default;
};

// The character format a document stores for every character.
struct CharFormat {
    std::string family = "MS Sans Serif";  // UTF-8
    std::int32_t heightTwips = 160;         // 8 points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool autoColor = true;
    std::uint32_t rgb = 0;  // 0x00BBGGRR, meaningful only when !autoColor

    TFontStyles style() const {
        return static_cast<TFontStyles>((bold ? fsBold : 0) | (italic ? fsItalic : 0) |
                                        (underline ? fsUnderline : 0) | (strikeout ? fsStrikeOut : 0));
    }
    // Whole points, truncated toward zero.
    std::int32_t points() const { return heightTwips / 20; }
    TColor color() const { return autoColor ? clWindowText : static_cast<TColor>(rgb & 0x00FFFFFFu); }

    bool operator==(const CharFormat&) const = default;
};

// The editor's default character format: "MS Sans Serif", 8 points, no style, automatic color.
inline CharFormat defaultCharFormat() { return CharFormat{}; }

}  // namespace tagwright
