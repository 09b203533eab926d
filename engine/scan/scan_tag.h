// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tagwright {

// A tag as Memo1 holds it (its line 0) and as it goes into the document: the UTF-16 text of
// Memo1's whole text, whose length ScanPos advances by.
struct ScanTag {
    std::string memoLine;
    std::u16string text;
};

// prefix + tagName + "]", through a memo of its own so that it is exactly what Memo1 would hold.
ScanTag MakeScanTag(const char* prefix, const std::string& tagName);
// Any text, such as a cell separator, inserted as a tag is.
ScanTag MakeScanText(const std::string& text);
// The tag's name for a closing tag by name: the text up to the first "=" or blank.
std::string ClosingName(const std::string& tagText);

}  // namespace tagwright
