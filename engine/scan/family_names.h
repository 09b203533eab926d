// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tagwright {

// The font families a scan has met, numbered from 0 in the order first met, so that runs
// carry a number and a family's name is compared once, not at every run.
class FamilyNames {
public:
    std::int32_t numberOf(const std::string& family) {
        const auto [entry, added] = numbers_.try_emplace(family, static_cast<std::int32_t>(names_.size()));
        if (added) names_.push_back(family);
        return entry->second;
    }
    const std::string& name(std::int32_t number) const { return names_[static_cast<std::size_t>(number)]; }
    std::size_t size() const { return names_.size(); }

private:
    std::unordered_map<std::string, std::int32_t> numbers_;
    std::vector<std::string> names_;
};

}  // namespace tagwright
