// SPDX-License-Identifier: MIT
#include "scan/scan_tag.h"

#include "model/memo.h"
#include "text/text_codec.h"

namespace tagwright {

ScanTag MakeScanTag(const char* prefix, const std::string& tagName) {
    ScanTag tag{prefix + tagName + "]", {}};
    Memo memo;
    memo.SetLine0(tag.memoLine);
    tag.text = Utf8ToUtf16(memo.Text());
    return tag;
}

}  // namespace tagwright
