// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tagwright {

// Whether a style of that name is a word processor's look for links: Word's "Hyperlink" and
// "FollowedHyperlink", LibreOffice's "Internet link" and "Visited Internet Link", also as ODF
// encodes the blanks of a style's name ("Internet_20_link"). ASCII letter case does not count:
// the writers spell the names differently.
bool IsLinkStyleName(std::string_view name);

}  // namespace tagwright
