// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/paragraph_format.h"

namespace tagwright {

// A list counter as a label shows it. `format` takes the names of both formats: DOCX's
// w:numFmt ("decimal", "lowerLetter", "upperRoman"...) and ODF's style:num-format ("1", "a",
// "I"...). Unknown formats count in decimal; "none" and "" show nothing.
std::u16string FormatListNumber(int value, std::string_view format);

// The counting style of a list format, with the names FormatListNumber takes; decimal for
// any other.
NumberStyle NumberStyleOf(std::string_view format);

// Where a document gives each item its label as text (RTF's {\listtext}, {\pntext}), a list
// paragraph without one, after a labelled item of its level, shows as that item's next
// paragraph: it continues the item. Fed every paragraph in order.
class LabelledItems {
public:
    // Marks `list` as continuing its item where it does.
    void paragraph(ListMembership& list, bool labelled);

private:
    std::vector<ListMembership> items_;  // by level - 1: the labelled item open at each
};

}  // namespace tagwright
