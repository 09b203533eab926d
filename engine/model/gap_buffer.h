// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace tagwright {

// A sequence with one movable gap: inserting or erasing at the gap costs only the items
// inserted or erased, and moving the gap costs the items it passes. Edits that follow one
// another through the sequence (the scan's tag insertions) therefore cost no time
// proportional to its size.
// Items are trivially copyable so that the storage can grow with realloc, which for a large
// buffer remaps pages instead of copying them and never holds the old and the new storage at
// once; the gap is left uninitialised, so its pages cost no memory until items fill them.
template <class T>
    requires std::is_trivially_copyable_v<T>
class GapBuffer {
public:
    GapBuffer() = default;
    ~GapBuffer() { std::free(items_); }
    // The copy keeps the gap where it is: items may depend on their side of it.
    GapBuffer(const GapBuffer& other) {
        insertAtGap(other.front());
        const std::span<const T> back = other.back();
        if (gapLength() < back.size()) grow(back.size());
        gapEnd_ = capacity_ - back.size();
        copyItems(items_ + gapEnd_, back);
    }
    GapBuffer(GapBuffer&& other) noexcept { swap(other); }
    GapBuffer& operator=(GapBuffer other) noexcept {
        swap(other);
        return *this;
    }

    std::size_t size() const noexcept { return capacity_ - gapLength(); }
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
    void moveGap(std::size_t at) noexcept {
        if (at < gapBegin_) {
            std::memmove(items_ + gapEnd_ - (gapBegin_ - at), items_ + at, (gapBegin_ - at) * sizeof(T));
        } else if (at > gapBegin_) {
            std::memmove(items_ + gapBegin_, items_ + gapEnd_, (at - gapBegin_) * sizeof(T));
        }
        gapEnd_ = gapEnd_ - gapBegin_ + at;
        gapBegin_ = at;
    }

    // Inserts in front of the gap; the gap stays behind the new items.
    void insertAtGap(std::span<const T> added) {
        if (gapLength() < added.size()) grow(added.size());
        copyItems(items_ + gapBegin_, added);
        gapBegin_ += added.size();
    }
    void insertAtGap(const T& item) { insertAtGap(std::span<const T>(&item, 1)); }

    // Removes `count` items directly behind the gap.
    void eraseAfterGap(std::size_t count) noexcept { gapEnd_ += count; }

    void clear() noexcept { *this = GapBuffer(); }

    // The items in front of the gap, then those behind it.
    std::span<const T> front() const noexcept { return {items_, gapBegin_}; }
    std::span<const T> back() const noexcept { return {items_ + gapEnd_, capacity_ - gapEnd_}; }

    // Appends items [from, to) to `out`, crossing the gap if need be.
    void appendTo(std::size_t from, std::size_t to, std::basic_string<T>& out) const {
        const std::size_t frontEnd = std::min(to, gapBegin_);
        if (from < frontEnd) out.append(items_ + from, frontEnd - from);
        const std::size_t backFrom = std::max(from, gapBegin_);
        if (backFrom < to) out.append(items_ + physical(backFrom), to - backFrom);
    }

private:
    std::size_t gapLength() const noexcept { return gapEnd_ - gapBegin_; }
    std::size_t physical(std::size_t i) const noexcept { return i < gapBegin_ ? i : i + gapLength(); }

    // Grows the storage by half again so that appending n items one at a time costs O(n)
    // while a large document keeps little spare room. Only the items behind the gap move.
    void grow(std::size_t needed) {
        const std::size_t used = size();
        const std::size_t capacity = std::max(used + needed + used / 2, std::size_t{16});
        T* grown = static_cast<T*>(std::realloc(items_, capacity * sizeof(T)));
        if (grown == nullptr) throw std::bad_alloc();
        items_ = grown;
        const std::size_t backLength = capacity_ - gapEnd_;
        std::memmove(items_ + capacity - backLength, items_ + gapEnd_, backLength * sizeof(T));
        gapEnd_ = capacity - backLength;
        capacity_ = capacity;
    }

    static void copyItems(T* to, std::span<const T> items) noexcept {
        if (!items.empty()) std::memcpy(to, items.data(), items.size_bytes());
    }

    void swap(GapBuffer& other) noexcept {
        std::swap(items_, other.items_);
        std::swap(capacity_, other.capacity_);
        std::swap(gapBegin_, other.gapBegin_);
        std::swap(gapEnd_, other.gapEnd_);
    }

    T* items_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t gapBegin_ = 0;
    std::size_t gapEnd_ = 0;
};

}  // namespace tagwright
