// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/char_format.h"

namespace tagwright {

// Every distinct character format of a document, stored once and named by a small index, so
// that the document keeps one index per run instead of a format per character.
class FormatTable {
public:
    // The index of `format`, adding it when it is new. Indexes stay valid until clear().
    std::uint32_t intern(const CharFormat& format);

    const CharFormat& format(std::uint32_t index) const { return formats_[index]; }
    const Attributes& attributes(std::uint32_t index) const { return attributes_[index]; }

    void clear();

private:
    struct Hash {
        std::size_t operator()(const CharFormat& format) const noexcept;
    };

    // A few recent formats, placed by their fields other than the family so that finding
    // one costs no hashing of the family; a document that switches among a few formats at
    // every character (or every run) seldom reaches the map.
    static constexpr std::size_t kRecentSlots = 16;
    static std::size_t recentSlot(const CharFormat& format) noexcept;

    std::vector<CharFormat> formats_;
    std::vector<Attributes> attributes_;
    std::unordered_map<CharFormat, std::uint32_t, Hash> indexes_;
    std::array<std::uint32_t, kRecentSlots> recent_{};
};

}  // namespace tagwright
