// SPDX-License-Identifier: MIT
#include "model/format_table.h"

#include <functional>
#include <string_view>

namespace tagwright {

namespace {

// CharFormat's own == compares the family first; the size and color tell formats apart sooner.
bool SameFormat(const CharFormat& a, const CharFormat& b) {
    return a.heightTwips == b.heightTwips && a.rgb == b.rgb && a == b;
}

}  // namespace

std::uint32_t FormatTable::intern(const CharFormat& format) {
    std::uint32_t& recent = recent_[recentSlot(format)];
    if (recent < formats_.size() && SameFormat(formats_[recent], format)) return recent;
    const auto [where, added] = indexes_.try_emplace(format, static_cast<std::uint32_t>(formats_.size()));
    if (added) {
        formats_.push_back(format);
        attributes_.push_back(Attributes{format.style(), format.points(), format.color()});
    }
    recent = where->second;
    return recent;
}

void FormatTable::clear() {
    formats_.clear();
    attributes_.clear();
    indexes_.clear();
    recent_.fill(0);
}

std::size_t FormatTable::recentSlot(const CharFormat& format) noexcept {
    const std::uint32_t mixed = (static_cast<std::uint32_t>(format.heightTwips) * 0x9E3779B1u) ^
                                (format.style() * 0x85EBCA77u) ^ ((format.autoColor ? 0x1000000u : format.rgb) * 0xC2B2AE3Du);
    return (mixed >> 16) % kRecentSlots;
}

std::size_t FormatTable::Hash::operator()(const CharFormat& format) const noexcept {
    std::size_t hash = std::hash<std::string_view>{}(format.family);
    const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ull; };
    mix(static_cast<std::uint32_t>(format.heightTwips));
    mix(format.style());
    mix(format.autoColor ? 0x1000000u : format.rgb);
    return hash;
}

}  // namespace tagwright
