// SPDX-License-Identifier: MIT
#include "scan/visible_text.h"

#include <algorithm>

namespace tagwright {
namespace {

// The visible character is mostly near the end a search starts from, and the stretch may be
// the whole document: the first piece is small and each next one twice as long.
constexpr std::int32_t kFirstPiece = 64;
constexpr std::int32_t kLargestPiece = 1 << 20;

}  // namespace

std::int32_t VisibleText::firstIn(std::size_t run, std::int32_t from, std::int32_t to, std::int64_t shift) {
    for (const AttributeRun* r; from < to && (r = runs_.run(run)) != nullptr && r->start < to; ++run) {
        if (r->visible == 0) continue;
        const std::int32_t first = r->start + r->leadingBlanks;
        if (first >= to) return to;
        if (first >= from) return first;
        // `from` cuts the run behind its first visible character: up to its last one, the text
        // tells; behind that the run is blank.
        const std::int32_t lastEnd = r->end - r->trailingBlanks;
        if (from < lastEnd) return readFirst(from, std::min(lastEnd, to), shift);
    }
    return to;
}

std::int32_t VisibleText::lastEndIn(std::size_t run, std::int32_t from, std::int32_t to, std::int64_t shift) {
    for (const AttributeRun* r; from < to && (r = runs_.run(run)) != nullptr; --run) {
        if (r->visible > 0) {
            const std::int32_t lastEnd = r->end - r->trailingBlanks;
            if (lastEnd <= from) return from;
            if (lastEnd <= to) return lastEnd;
            // `to` cuts the run in front of its last visible character: from its first one
            // on, the text tells; in front of that the run is blank.
            const std::int32_t first = std::max(r->start + r->leadingBlanks, from);
            if (first < to) return readLastEnd(first, to, shift);
        }
        if (r->start <= from) break;
    }
    return from;
}

std::int32_t VisibleText::readFirst(std::int32_t from, std::int32_t to, std::int64_t shift) {
    for (std::int32_t at = from, piece = kFirstPiece; at < to; at += piece, piece = std::min(piece * 2, kLargestPiece)) {
        const std::int32_t size = std::min(piece, to - at);
        text_.clear();
        editor_.AppendText(static_cast<std::int32_t>(at + shift), static_cast<std::int32_t>(at + size + shift), text_);
        const auto first = std::find_if_not(text_.begin(), text_.end(), IsBlankOrBreak);
        if (first != text_.end()) return at + static_cast<std::int32_t>(first - text_.begin());
    }
    return to;
}

std::int32_t VisibleText::readLastEnd(std::int32_t from, std::int32_t to, std::int64_t shift) {
    for (std::int32_t at = to, piece = kFirstPiece; at > from; at -= piece, piece = std::min(piece * 2, kLargestPiece)) {
        const std::int32_t size = std::min(piece, at - from);
        text_.clear();
        editor_.AppendText(static_cast<std::int32_t>(at - size + shift), static_cast<std::int32_t>(at + shift), text_);
        const auto last = std::find_if_not(text_.rbegin(), text_.rend(), IsBlankOrBreak);
        if (last != text_.rend()) return at - static_cast<std::int32_t>(last - text_.rbegin());
    }
    return from;
}

}  // namespace tagwright
