// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_run_emitter.h"

namespace tagwright::rtf {

void RunEmitter::paragraphBreak(const RunProps& props) {
    flush();
    sink_.paragraphBreak(tables_.formatOf(props));
}

void RunEmitter::flush() {
    if (text_.empty()) return;
    sink_.text(text_, tables_.formatOf(textProps_));
    text_.clear();
}

}  // namespace tagwright::rtf
