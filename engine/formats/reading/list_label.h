// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// A list counter as a label shows it. `format` takes the names of both formats: DOCX's
// w:numFmt ("decimal", "lowerLetter", "upperRoman"...) and ODF's style:num-format ("1", "a",
// "I"...). Unknown formats count in decimal; "none" and "" show nothing.
std::u16string FormatListNumber(int value, std::string_view format);

}  // namespace tagwright
