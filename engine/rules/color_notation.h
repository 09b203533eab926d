// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/char_format.h"

namespace tagwright {

// Integer notation: leading spaces, then "$"/"x"/"X"/"0x"/"0X" and up to 8 significant hex
// digits (taken as a 32-bit pattern), or an optional sign and decimal digits in 32-bit range.
// Anything else throws EConvertError with the text untrimmed.
std::int32_t StrToInt(std::string_view text);

// A name of the color table (letters a-z matched without case), else StrToInt.
TColor StringToColor(std::string_view text);

// The table name of the value, else "$" and eight upper-case hex digits. Never fails.
std::string ColorToString(TColor color);

struct ColorName {
    std::string_view name;
    TColor value;
};
// The 49 named colors, in search order (both directions search it first to last).
std::span<const ColorName> ColorNameTable();

}  // namespace tagwright
