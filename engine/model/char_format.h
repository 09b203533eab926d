// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

namespace tagwright {

// A color value: signed 32 bits, RGB as 0x00BBGGRR, system colors 0x80000000 + index.
using TColor = std::int32_t;

// What an automatic ("follow the desktop") text color reads as.
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
// What no color reads as: a background where the document shows none.
inline constexpr TColor clNone = static_cast<TColor>(0x1FFFFFFFu);

// Style set as one byte: bold 1, italic 2, underline 4, strikeout 8.
using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1;
inline constexpr TFontStyles fsItalic = 2;
inline constexpr TFontStyles fsUnderline = 4;
inline constexpr TFontStyles fsStrikeOut = 8;

// A color as documents store it: automatic (the desktop's text color) or RGB.
struct Color {
    bool automatic = true;
    std::uint32_t rgb = 0;  // 0x00BBGGRR; 0 when automatic

    static constexpr Color Automatic() { return {}; }
    static constexpr Color Rgb(std::uint32_t value) { return {false, value & 0x00FFFFFFu}; }
    // The signed value the editor contract reads.
    TColor value() const { return automatic ? clWindowText : static_cast<TColor>(rgb & 0x00FFFFFFu); }

    auto tie() const { return std::tie(automatic, rgb); }
    bool operator==(const Color&) const = default;
};

// What a piece of text is to the document: the writer's own words, or text a reader generated
// to show structure (a list item's label, the tab that ends a table cell), which a forum that
// draws that structure itself must not repeat. Text inserted into a document is always Body.
enum class TextRole : std::uint8_t { Body, ListLabel, CellSeparator };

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
    Color foreground;
    // The highlight or shading behind the text; automatic where the document shows none.
    Color background;
    // The color and underline are only the document's look for links (a hyperlink character
    // style, a browser's default), which a forum replaces with its own.
    bool linkStyle = false;
    TextRole role = TextRole::Body;

    TFontStyles style() const {
        return static_cast<TFontStyles>((bold ? fsBold : 0) | (italic ? fsItalic : 0) |
                                        (underline ? fsUnderline : 0) | (strikeout ? fsStrikeOut : 0));
    }
    // Whole points, truncated toward zero.
    std::int32_t points() const { return heightTwips / 20; }
    TColor color() const { return foreground.value(); }
    TColor backgroundColor() const { return background.automatic ? clNone : static_cast<TColor>(background.rgb); }
    Attributes attributes() const { return {style(), points(), color()}; }

private:
    template <class Self>
    static auto tieOf(Self& f) {
        return std::tie(f.heightTwips, f.bold, f.italic, f.underline, f.strikeout, f.foreground, f.background,
                        f.linkStyle, f.role, f.family);
    }

public:
    // Every field, for comparing, hashing and filling in: a field added to the format is added
    // here, and code that builds a format field by field from a tuple of this shape stops compiling.
    auto tie() const { return tieOf(*this); }
    auto tie() { return tieOf(*this); }
    bool operator==(const CharFormat& other) const { return tie() == other.tie(); }
};

// The editor's default character format: "MS Sans Serif", 8 points, no style, automatic color.
inline CharFormat defaultCharFormat() { return CharFormat{}; }

}  // namespace tagwright
