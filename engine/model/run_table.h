// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/gap_buffer.h"

namespace tagwright {

// The character formats of a document as maximal runs: consecutive positions with the same
// format index form one run, and neighbouring runs never share an index. Runs live in a gap
// buffer; a run in front of the gap keeps its start counted from the beginning of the text,
// a run behind it its start counted back from the end, so an edit at the gap moves no key.
// Finding the run of a position searches outward from the run found last, so a lookup a few
// runs from the previous one is cheap too; edits near the previous edit are cheap.
class RunTable {
public:
    std::uint32_t length() const noexcept { return length_; }
    std::size_t runCount() const noexcept { return entries_.size(); }

    // The run holding position p (p < length()); a lookup near the previous one costs O(1),
    // one k runs away O(log k).
    std::size_t runAt(std::uint32_t p) const noexcept;
    std::uint32_t runStart(std::size_t run) const noexcept;
    std::uint32_t runEnd(std::size_t run) const noexcept;
    std::uint32_t runFormat(std::size_t run) const noexcept { return entries_[run].format; }

    // Inserts `count` positions of `format` in front of position p (p <= length()); the caller
    // keeps length() + count within 32 bits.
    void insert(std::uint32_t p, std::uint32_t count, std::uint32_t format);
    // Removes positions [from, to).
    void erase(std::uint32_t from, std::uint32_t to);
    void clear() noexcept;

private:
    struct Entry {
        std::uint32_t key;  // start, or length() - start behind the gap
        std::uint32_t format;
    };

    // Makes p the start of a run (splitting the run around it) and returns that run's index,
    // runCount() when p is the end.
    std::size_t splitAt(std::uint32_t p);
    void moveGapTo(std::size_t run);

    GapBuffer<Entry> entries_;
    std::uint32_t length_ = 0;
    // The run of the latest lookup. Only a guess: runAt checks it before trusting it, so edits
    // need not keep it right. (Makes const lookups write: a RunTable is not shared by threads.)
    mutable std::size_t hint_ = 0;
};

}  // namespace tagwright
