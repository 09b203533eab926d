// SPDX-License-Identifier: MIT
#include "attribute_lookahead.h"

#include <algorithm>

#include "rich_text.h"

namespace tagwright {
namespace {

// What trimming leaves outside tags and the body size does not count: space, tab, no-break
// space and the CR and LF of a paragraph break.
bool IsBlankOrBreak(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\u00A0' || unit == u'\r' || unit == u'\n';
}

}  // namespace

AttributeLookahead::AttributeLookahead(Editor& editor, bool readText)
    : editor_(editor), readText_(readText), length_(editor.TextLength()) {
    if (!readText_) return;
    richText_ = dynamic_cast<const RichText*>(&editor);
    if (richText_ == nullptr) textCopy_ = editor.Text();
}

const AttributeRun* AttributeLookahead::run(std::size_t i) {
    if (i < firstIndex_) return nullptr;
    while (i >= readCount_) {
        const std::int32_t start = runs_.empty() ? 0 : runs_.back().end;
        const std::int64_t at = start + shift_;
        // The document may have been cut short beneath the walk; what is gone has no runs.
        if (start >= length_ || at >= editor_.TextLength()) return nullptr;
        const auto position = static_cast<std::int32_t>(at);
        editor_.SetSelStart(position);
        editor_.SetSelLength(1);
        const std::int32_t end = std::clamp<std::int64_t>(editor_.AttributeRunEnd(position) - shift_, start + 1, length_);
        AttributeRun& run = runs_.emplace_back(AttributeRun{start, end, editor_.SelStyle(), editor_.SelSize(), editor_.SelColor()});
        ++readCount_;
        if (readText_) readText(run);
    }
    return &runs_[i - firstIndex_];
}

void AttributeLookahead::readText(AttributeRun& run) {
    // One pass over the run's text, which may lie in two pieces: the characters other than
    // blanks and breaks, where the first and the last of them stand, and the brackets. This
    // loop reads the whole document, so it copies nothing.
    std::int32_t offset = 0;
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t visible = 0;
    const auto scan = [&](std::u16string_view piece) {
        for (const char16_t unit : piece) {
            if (!IsBlankOrBreak(unit)) {
                if (first < 0) first = offset;
                last = offset;
                ++visible;
                if (unit == u'[') brackets_.push_back(run.start + offset);
            }
            ++offset;
        }
    };
    if (richText_ != nullptr) {
        // The document as it is now: the run stands `shift_` positions further on.
        const auto [head, tail] = richText_->textPieces();
        const auto from = static_cast<std::size_t>(run.start + shift_);
        const auto to = static_cast<std::size_t>(run.end + shift_);
        if (from < head.size()) scan(head.substr(from, std::min(to, head.size()) - from));
        if (to > head.size()) {
            const std::size_t tailFrom = std::max(from, head.size()) - head.size();
            scan(tail.substr(std::min(tailFrom, tail.size()), to - head.size() - tailFrom));
        }
    } else {
        const auto from = std::min(static_cast<std::size_t>(run.start), textCopy_.size());
        scan(std::u16string_view(textCopy_).substr(from, static_cast<std::size_t>(run.end - run.start)));
    }
    run.visible = visible;
    run.leadingBlanks = first < 0 ? offset : first;
    run.trailingBlanks = first < 0 ? offset : offset - 1 - last;
}

void AttributeLookahead::forgetBefore(std::size_t i) {
    while (firstIndex_ < i && !runs_.empty()) {
        runs_.pop_front();
        ++firstIndex_;
    }
}

std::int32_t AttributeLookahead::nextBracket(std::int32_t from, std::int32_t limit) {
    for (;;) {
        while (!brackets_.empty() && brackets_.front() < from) brackets_.pop_front();
        if (!brackets_.empty()) return std::min(brackets_.front(), limit);
        const std::int32_t readUpTo = runs_.empty() ? 0 : runs_.back().end;
        if (readUpTo >= limit || run(readCount_) == nullptr) return limit;
    }
}

}  // namespace tagwright
