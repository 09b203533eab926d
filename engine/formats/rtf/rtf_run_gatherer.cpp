// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_run_gatherer.h"

namespace tagwright::rtf {

void RtfRunGatherer::flush() {
    if (text_.empty()) return;
    sink_.text(text_, tables_.formatOf(textProps_));
    text_.clear();
}

}  // namespace tagwright::rtf
