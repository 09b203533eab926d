// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/reading/toggle.h"
#include "formats/xml/xml_events.h"
#include "model/char_format.h"

namespace tagwright::docx {

class Theme;

// The run properties (w:rPr) of one level: a style, the document defaults, a list level, a
// paragraph mark or a run. Unset fields leave the level below in force.
struct RunProps {
    Toggle bold = Toggle::Unset;
    Toggle boldComplex = Toggle::Unset;
    Toggle italic = Toggle::Unset;
    Toggle italicComplex = Toggle::Unset;
    Toggle strike = Toggle::Unset;
    Toggle doubleStrike = Toggle::Unset;
    Toggle hidden = Toggle::Unset;
    std::optional<std::int32_t> halfPoints, halfPointsComplex;
    std::optional<Color> color;  // w:color: automatic, RGB, or a theme color with its tint or shade
    // Behind the text: w:highlight (automatic for "none"), which shows over the run's w:shd,
    // which shows over a paragraph style's w:pPr/w:shd.
    std::optional<Color> highlight, shading, paragraphShading;
    std::optional<bool> underline;
    std::optional<std::string> latinFont, eastAsianFont, complexFont;
    // w:cs and w:rtl: either makes every character of the run take the complex script's set.
    std::optional<bool> complexScript, rightToLeft;
    std::string characterStyle;         // w:rStyle, on runs only
    bool deleted = false;               // w:del: a paragraph mark removed by a tracked change

    // `over` replaces what it sets (a style over the one it is based on).
    void overlay(const RunProps& over);
};

// Reads one child of w:rPr into `props`; the theme resolves theme colors and fonts.
void ReadRunProperty(const XmlName& name, const XmlAttributes& attributes, const Theme& theme, RunProps& props);

// The color a w:shd fills with: its w:fill, or its w:color where the pattern is solid;
// automatic for "auto" (no fill).
std::optional<Color> ReadShading(const XmlAttributes& attributes);

// Whether an on/off attribute's value is on: "1", "true" or "on".
bool IsOnValue(std::string_view value);

// w:val of an on/off element: absent or on (IsOnValue).
Toggle OnOff(const XmlAttributes& attributes);

}  // namespace tagwright::docx
