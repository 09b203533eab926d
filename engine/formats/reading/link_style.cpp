// SPDX-License-Identifier: MIT
#include "formats/reading/link_style.h"

#include <algorithm>
#include <iterator>

#include "text/ascii_case.h"

namespace tagwright {

bool IsLinkStyleName(std::string_view name) {
    static constexpr std::string_view kNames[] = {
        "Hyperlink",        "FollowedHyperlink",           "Internet link",
        "Visited Internet Link", "Internet_20_link", "Visited_20_Internet_20_Link",
    };
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [name](std::string_view known) { return EqualsIgnoringCase(name, known); });
}

}  // namespace tagwright
