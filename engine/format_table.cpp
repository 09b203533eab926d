#include "format_table.h"

#include <functional>
#include <string_view>

namespace tagwright {

std::uint32_t FormatTable::intern(const CharFormat& format) {
    // Runs are usually appended or inserted with the format used just before.
    if (lastIndex_ < formats_.size() && formats_[lastIndex_] == format) return lastIndex_;
    const auto [where, added] = indexes_.try_emplace(format, static_cast<std::uint32_t>(formats_.size()));
    if (added) {
        formats_.push_back(format);
        attributes_.push_back(Attributes{format.style(), format.points(), format.color()});
    }
    lastIndex_ = where->second;
    return lastIndex_;
}

void FormatTable::clear() {
    formats_.clear();
    attributes_.clear();
    indexes_.clear();
    lastIndex_ = 0;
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
