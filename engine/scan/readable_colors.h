// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/char_format.h"
#include "rules/rules.h"

namespace tagwright {

// Which text colors a forum can be given: where the document shows text on a background that
// the rules cannot carry (no #AnyBackground rule tags it), a color that reads there but not
// on the forum's post backgrounds (the PostBackground option) would leave the words all but
// invisible, so it is left to the forum's own text color. A color as faint on the document's
// background as on the forum's is the writer's choice, and is kept.
class ReadableColors {
public:
    explicit ReadableColors(const TTextsToFind& table);

    // Whether the rules need each run's background to decide.
    bool needed() const { return !posts_.empty(); }
    // Whether text of `color` shown on `background` (clNone: none) keeps its color.
    bool writable(TColor color, TColor background);

private:
    bool carried(TColor background) const;
    // The lowest contrast of `color` with the post backgrounds, worked out once per color.
    double onPosts(TColor color);

    std::vector<std::uint32_t> posts_;
    std::vector<const std::vector<TColor>*> carriers_;  // the exclusions of each #AnyBackground rule
    std::unordered_map<TColor, double> onPosts_;
};

}  // namespace tagwright
