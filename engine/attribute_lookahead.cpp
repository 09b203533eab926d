// SPDX-License-Identifier: MIT
#include "attribute_lookahead.h"

#include <algorithm>

namespace tagwright {

AttributeLookahead::AttributeLookahead(Editor& editor) : editor_(editor), length_(editor.TextLength()) {}

const AttributeRun* AttributeLookahead::run(std::size_t i) {
    if (i < firstIndex_) return nullptr;
    while (i - firstIndex_ >= runs_.size()) {
        const std::int32_t start = runs_.empty() ? 0 : runs_.back().end;
        const std::int64_t at = start + shift_;
        // The document may have been cut short beneath the walk; what is gone has no runs.
        if (start >= length_ || at >= editor_.TextLength()) return nullptr;
        const auto position = static_cast<std::int32_t>(at);
        editor_.SetSelStart(position);
        editor_.SetSelLength(1);
        const std::int32_t end = std::clamp<std::int64_t>(editor_.AttributeRunEnd(position) - shift_, start + 1, length_);
        runs_.push_back({start, end, editor_.SelStyle(), editor_.SelSize(), editor_.SelColor()});
    }
    return &runs_[i - firstIndex_];
}

void AttributeLookahead::forgetBefore(std::size_t i) {
    while (firstIndex_ < i && !runs_.empty()) {
        runs_.pop_front();
        ++firstIndex_;
    }
}

}  // namespace tagwright
