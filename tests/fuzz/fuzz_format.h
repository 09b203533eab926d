// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "model/char_format.h"

// A character format from the next three values of the input: the style bits, then a height and
// a color out of the target's pools.
template <std::size_t Heights, std::size_t Colors>
tagwright::CharFormat FormatFromInput(FuzzInput& input, const std::int32_t (&heights)[Heights],
                                      const tagwright::TColor (&colors)[Colors]) {
    tagwright::CharFormat format;
    const std::uint8_t style = input.byte();
    format.bold = style & 1;
    format.italic = style & 2;
    format.underline = style & 4;
    format.strikeout = style & 8;
    format.heightTwips = input.pick(heights);
    const tagwright::TColor color = input.pick(colors);
    format.foreground = color == tagwright::clWindowText ? tagwright::Color::Automatic() : tagwright::Color::Rgb(static_cast<std::uint32_t>(color));
    return format;
}
