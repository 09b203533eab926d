// SPDX-License-Identifier: MIT
#include "scan/body_size.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tagwright {
namespace {

// Characters counted by size: an array for the sizes documents have, a map for the rest.
class SizeCounts {
public:
    void add(std::int32_t size, std::int64_t count) {
        if (size >= 0 && size < kArraySizes) {
            bySize_[static_cast<std::size_t>(size)] += count;
        } else {
            others_[size] += count;
        }
    }

    // The size counted most often, the smaller of equals; {0, 0} when nothing was counted.
    std::pair<std::int32_t, std::int64_t> mostCommon() const {
        std::pair<std::int32_t, std::int64_t> best{0, 0};
        const auto consider = [&](std::int32_t size, std::int64_t count) {
            if (count > best.second || (count == best.second && count > 0 && size < best.first)) best = {size, count};
        };
        for (const auto& [size, count] : others_) consider(size, count);
        for (std::int32_t size = 0; size < kArraySizes; ++size) consider(size, bySize_[static_cast<std::size_t>(size)]);
        return best;
    }

private:
    static constexpr std::int32_t kArraySizes = 1639;
    std::vector<std::int64_t> bySize_ = std::vector<std::int64_t>(kArraySizes);
    std::map<std::int32_t, std::int64_t> others_;
};

struct BodyCounts {
    SizeCounts visible;
    SizeCounts all;
};

// forgetCounted: the runs are not asked for again, so none is held once counted (holding all
// of a large document's costs more than reading them).
BodyCounts CountSizes(AttributeLookahead& runs, bool forgetCounted) {
    BodyCounts counts;
    for (std::size_t i = 0; const AttributeRun* run = runs.run(i); ++i) {
        counts.visible.add(run->size, run->visible);
        counts.all.add(run->size, run->end - run->start);
        if (forgetCounted) runs.forgetBefore(i);
    }
    return counts;
}

}  // namespace

std::int32_t BodySize(AttributeLookahead& runs) {
    const BodyCounts counts = CountSizes(runs, false);
    const auto body = counts.visible.mostCommon();
    return body.second > 0 ? body.first : counts.all.mostCommon().first;
}

std::optional<std::int32_t> VisibleBodySize(Editor& editor) {
    AttributeLookahead runs(editor, true);
    const auto body = CountSizes(runs, true).visible.mostCommon();
    if (body.second == 0) return std::nullopt;
    return body.first;
}

}  // namespace tagwright
