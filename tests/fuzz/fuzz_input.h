// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Takes values off the front of a fuzz input; past the end every read gives 0, so any input,
// even an empty one, describes a complete case.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }

    std::uint8_t byte() { return empty() ? 0 : data_[position_++]; }

    // One element of a table, chosen by the next byte.
    template <typename T, std::size_t N>
    const T& pick(const T (&table)[N]) {
        return table[byte() % N];
    }

    std::string_view rest() {
        const auto* begin = reinterpret_cast<const char*>(data_) + position_;
        const std::size_t count = empty() ? 0 : size_ - position_;
        position_ = size_;
        return {begin, count};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
