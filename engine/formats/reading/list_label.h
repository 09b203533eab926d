// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "model/paragraph_format.h"

namespace tagwright {

// A list counter as a label shows it. `format` takes the names of both formats: DOCX's
// w:numFmt ("decimal", "lowerLetter", "upperRoman"...) and ODF's style:num-format ("1", "a",
// "I"...). Unknown formats count in decimal; "none" and "" show nothing.
std::u16string FormatListNumber(int value, std::string_view format);

// The counting style of a list format, with the names FormatListNumber takes; decimal for
// any other.
NumberStyle NumberStyleOf(std::string_view format);

}  // namespace tagwright
