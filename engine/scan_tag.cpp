// SPDX-License-Identifier: MIT
#include "scan_tag.h"

#include "memo.h"
#include "text_codec.h"

namespace tagwright {

ScanTag MakeScanTag(const char* prefix, const std::string& tagName) {
    ScanTag tag{prefix + tagName + "]", {}};
    Memo memo;
    memo.SetLine0(tag.memoLine);
    tag.text = Utf8ToUtf16(memo.Text());
    return tag;
}

}  // namespace tagwright
