// SPDX-License-Identifier: MIT
#include "scan/body_font.h"

#include <cstddef>
#include <vector>

namespace tagwright {
namespace {

// The number counted most often, the smaller of equals; 0 when nothing was counted.
std::int32_t MostCommon(const std::vector<std::int64_t>& counts) {
    std::size_t best = 0;
    for (std::size_t number = 1; number < counts.size(); ++number) {
        if (counts[number] > counts[best]) best = number;
    }
    return static_cast<std::int32_t>(best);
}

}  // namespace

std::int32_t BodyFamily(AttributeLookahead& runs) {
    std::vector<std::int64_t> visible;
    std::vector<std::int64_t> all;
    for (std::size_t i = 0; const AttributeRun* run = runs.run(i); ++i) {
        const auto number = static_cast<std::size_t>(run->family);
        if (number >= all.size()) {
            visible.resize(number + 1);
            all.resize(number + 1);
        }
        visible[number] += run->visible;
        all[number] += run->end - run->start;
    }
    const std::int32_t body = MostCommon(visible);
    return visible.empty() || visible[static_cast<std::size_t>(body)] > 0 ? body : MostCommon(all);
}

}  // namespace tagwright
