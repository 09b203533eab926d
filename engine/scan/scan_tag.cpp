// SPDX-License-Identifier: MIT
#include "scan/scan_tag.h"

#include "model/memo.h"
#include "text/text_codec.h"

namespace tagwright {

ScanTag MakeScanTag(const char* prefix, const std::string& tagName) { return MakeScanText(prefix + tagName + "]"); }

std::string ClosingName(const std::string& tagText) { return tagText.substr(0, tagText.find_first_of("= \t")); }

ScanTag MakeScanText(const std::string& text) {
    ScanTag tag{text, {}};
    Memo memo;
    memo.SetLine0(tag.memoLine);
    tag.text = Utf8ToUtf16(memo.Text());
    return tag;
}

}  // namespace tagwright
