// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/char_format.h"

namespace tagwright {

// A CSS color value: a name of the CSS named-color table, #rgb, #rrggbb (and their forms with
// an opaque alpha digit pair), rgb()/rgba() and hsl()/hsla() whose alpha is 1, or
// "windowtext", Word's name for the automatic color. Empty for anything else, including
// colors that are not fully opaque, which a word processor cannot show as a text color.
std::optional<Color> ParseCssColor(std::string_view value);

// The color attribute of <font>: a CSS color, or six hex digits written without "#".
std::optional<Color> ParseHtmlColorAttribute(std::string_view value);

}  // namespace tagwright
