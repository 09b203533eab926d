// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// The target of a word processor's HYPERLINK field instruction (RTF \fldinst, DOCX
// w:instrText and w:fldSimple): its URL, "#anchor" for \l "anchor" alone, both joined when it
// has both; empty for any other field.
std::string HyperlinkTarget(std::string_view instruction);

}  // namespace tagwright
