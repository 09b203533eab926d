// SPDX-License-Identifier: MIT
#include "model/run_table.h"

namespace tagwright {

std::size_t RunTable::runAt(std::uint32_t p) const noexcept {
    // Lookups mostly come close to the previous one (the caret, the character behind it, the
    // next character): try its run and both neighbours first.
    const std::size_t count = entries_.size();
    if (hint_ < count) {
        if (runStart(hint_) <= p) {
            if (p < runEnd(hint_)) return hint_;
            if (hint_ + 1 < count && p < runEnd(hint_ + 1)) return ++hint_;
        } else if (hint_ > 0 && runStart(hint_ - 1) <= p) {
            return --hint_;
        }
    }
    // The last run starting at or before p; run 0 always starts at 0. The range is first
    // narrowed in growing steps from the hint: a lookup that misses it mostly lands a few runs
    // away (an edit per paragraph, from the end back), and steps near it cost less than a
    // search of the whole table.
    std::size_t low = 0;
    std::size_t high = count;
    if (hint_ < count && runStart(hint_) <= p) {
        low = hint_;
        for (std::size_t step = 1; low + step < count; step *= 2) {
            if (runStart(low + step) > p) {
                high = low + step;
                break;
            }
            low += step;
        }
    } else if (hint_ < count) {
        high = hint_;
        for (std::size_t step = 1; step < high; step *= 2) {
            if (runStart(high - step) <= p) {
                low = high - step;
                break;
            }
            high -= step;
        }
    }
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (runStart(middle) <= p) {
            low = middle;
        } else {
            high = middle;
        }
    }
    hint_ = low;
    return low;
}

std::uint32_t RunTable::runStart(std::size_t run) const noexcept {
    const std::uint32_t key = entries_[run].key;
    return run < entries_.gapPosition() ? key : length_ - key;
}

std::uint32_t RunTable::runEnd(std::size_t run) const noexcept {
    return run + 1 < entries_.size() ? runStart(run + 1) : length_;
}

void RunTable::insert(std::uint32_t p, std::uint32_t count, std::uint32_t format) {
    if (count == 0) return;
    // Text mostly goes in with the format of the position in front (typing, the scan's tags):
    // the run in front grows, whether p is inside it or at its end.
    if (p > 0) {
        const std::size_t front = runAt(p - 1);
        if (runFormat(front) == format) {
            moveGapTo(front + 1);
            length_ += count;
            return;
        }
    }
    if (p < length_) {
        const std::size_t run = runAt(p);
        if (runFormat(run) == format) {
            // The new positions join the run around p; only the runs behind it move on.
            moveGapTo(run + 1);
            length_ += count;
            return;
        }
    }
    const std::size_t next = splitAt(p);
    moveGapTo(next);
    length_ += count;  // runs behind the gap, from `next` on, move on by count
    // Neither neighbour has the format (both were tried above): a run of its own.
    entries_.insertAtGap(Entry{p, format});
}

void RunTable::erase(std::uint32_t from, std::uint32_t to) {
    if (from >= to) return;
    const std::size_t first = splitAt(from);
    const std::size_t last = splitAt(to);
    moveGapTo(first);
    entries_.eraseAfterGap(last - first);
    length_ -= to - from;
    if (first > 0 && first < entries_.size() && runFormat(first - 1) == runFormat(first)) {
        entries_.eraseAfterGap(1);
    }
}

void RunTable::clear() noexcept {
    entries_.clear();
    length_ = 0;
}

std::size_t RunTable::splitAt(std::uint32_t p) {
    if (p >= length_) return entries_.size();
    const std::size_t run = runAt(p);
    if (runStart(run) == p) return run;
    moveGapTo(run + 1);
    entries_.insertAtGap(Entry{p, runFormat(run)});
    return run + 1;
}

void RunTable::moveGapTo(std::size_t run) {
    // start <-> length - start is its own inverse, so one conversion serves both directions.
    entries_.moveGap(run, [length = length_](Entry& entry) { entry.key = length - entry.key; });
}

}  // namespace tagwright
