#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace tagwright {

// A sequence with one movable gap: inserting or erasing at the gap costs only the items
// inserted or erased, and moving the gap costs the items it passes. Edits that follow one
// another through the sequence (the scan's tag insertions) therefore cost no time
// proportional to its size.
template <class T>
class GapBuffer {
public:
    std::size_t size() const noexcept { return items_.size() - gapLength(); }
    bool empty() const noexcept { return size() == 0; }
    // Logical index of the first item behind the gap.
    std::size_t gapPosition() const noexcept { return gapBegin_; }

    const T& operator[](std::size_t i) const noexcept { return items_[physical(i)]; }
    T& operator[](std::size_t i) noexcept { return items_[physical(i)]; }

    // Moves the gap in front of logical index `at` (at <= size()). Every item that crosses
    // the gap, in either direction, is passed to `crossed`, so that an item may keep a
    // representation that depends on its side of the gap.
    template <class Crossed>
    void moveGap(std::size_t at, Crossed crossed) {
        while (gapBegin_ > at) {
            --gapBegin_;
            --gapEnd_;
            items_[gapEnd_] = items_[gapBegin_];
            crossed(items_[gapEnd_]);
        }
        while (gapBegin_ < at) {
            items_[gapBegin_] = items_[gapEnd_];
            crossed(items_[gapBegin_]);
            ++gapBegin_;
            ++gapEnd_;
        }
    }
    void moveGap(std::size_t at) {
        if (at < gapBegin_) {
            std::move_backward(items_.begin() + at, items_.begin() + gapBegin_, items_.begin() + gapEnd_);
        } else {
            std::move(items_.begin() + gapEnd_, items_.begin() + gapEnd_ + (at - gapBegin_), items_.begin() + gapBegin_);
        }
        gapEnd_ = gapEnd_ - gapBegin_ + at;
        gapBegin_ = at;
    }

    // Inserts in front of the gap; the gap stays behind the new items.
    void insertAtGap(std::span<const T> added) {
        reserveGap(added.size());
        std::copy(added.begin(), added.end(), items_.begin() + gapBegin_);
        gapBegin_ += added.size();
    }
    void insertAtGap(const T& item) { insertAtGap(std::span<const T>(&item, 1)); }

    // Removes `count` items directly behind the gap.
    void eraseAfterGap(std::size_t count) noexcept { gapEnd_ += count; }

    void clear() noexcept {
        items_.clear();
        gapBegin_ = gapEnd_ = 0;
    }

    // Appends items [from, to) to `out`, crossing the gap if need be.
    void appendTo(std::size_t from, std::size_t to, std::basic_string<T>& out) const
        requires std::is_trivially_copyable_v<T>
    {
        const std::size_t frontEnd = std::min(to, gapBegin_);
        if (from < frontEnd) out.append(items_.data() + from, frontEnd - from);
        const std::size_t backFrom = std::max(from, gapBegin_);
        if (backFrom < to) out.append(items_.data() + physical(backFrom), to - backFrom);
    }

private:
    std::size_t gapLength() const noexcept { return gapEnd_ - gapBegin_; }
    std::size_t physical(std::size_t i) const noexcept { return i < gapBegin_ ? i : i + gapLength(); }

    // Grows the storage by half again so that appending n items one at a time costs O(n)
    // while a large document keeps little spare room.
    void reserveGap(std::size_t needed) {
        if (gapLength() >= needed) return;
        const std::size_t used = size();
        const std::size_t capacity = std::max(used + needed + used / 2, std::size_t{16});
        std::vector<T> grown(capacity);
        std::copy(items_.begin(), items_.begin() + gapBegin_, grown.begin());
        const std::size_t backLength = items_.size() - gapEnd_;
        std::copy(items_.begin() + gapEnd_, items_.end(), grown.end() - backLength);
        items_ = std::move(grown);
        gapEnd_ = capacity - backLength;
    }

    std::vector<T> items_;
    std::size_t gapBegin_ = 0;
    std::size_t gapEnd_ = 0;
};

}  // namespace tagwright
