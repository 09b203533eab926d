// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules.h"

namespace tagwright {

// One post: the tags open where it starts, opened again; its part of the tagged text; the tags
// open where it ends, closed.
struct Post {
    std::string reopened;
    std::string text;
    std::string closed;

    std::string whole() const { return reopened + text + closed; }
};

// The length of `text` (UTF-8) as a forum counts it against its post limit.
std::int64_t PostLength(std::string_view text, PostUnit unit);

// Tagged text (UTF-8 with LF breaks, as the plain-text export gives it) cut into posts of at
// most `limit` each: at paragraph breaks, inside a paragraph only when it alone is too long,
// then behind a blank, and between two characters only when a word alone is too long. The tags
// open at a cut close at the end of the post and open again at the start of the next, so each
// post stands alone; their texts put together are `tagged`. Tags are those `rules`
// write, read with `bodyPoints` as the base of their sizes, nested as nested rules write them.
// Throws Exception when the limit cannot hold one character with the tags around it.
std::vector<Post> SplitIntoPosts(std::string_view tagged, const TTextsToFind& rules, std::int32_t bodyPoints,
                                        PostLimit limit);

}  // namespace tagwright
