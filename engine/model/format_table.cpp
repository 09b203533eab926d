// SPDX-License-Identifier: MIT
#include "model/format_table.h"

#include "model/field_hash.h"

namespace tagwright {

std::uint32_t FormatTable::intern(const CharFormat& format) {
    std::uint32_t& recent = recent_[recentSlot(format)];
    if (recent < formats_.size() && formats_[recent] == format) return recent;
    const auto [where, added] = indexes_.try_emplace(format, static_cast<std::uint32_t>(formats_.size()));
    if (added) {
        formats_.push_back(format);
        attributes_.push_back(format.attributes());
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
                                (format.style() * 0x85EBCA77u) ^ ((format.foreground.automatic ? 0x1000000u : format.foreground.rgb) * 0xC2B2AE3Du);
    return (mixed >> 16) % kRecentSlots;
}

std::size_t FormatTable::Hash::operator()(const CharFormat& format) const noexcept { return HashFields(format); }

}  // namespace tagwright
