// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "model/run_sink.h"

namespace tagwright {

// The size a read post's body text gets, in points: the forums' sizes are read as ratios to
// their own body text, and this is the document's.
inline constexpr std::int32_t kPostBodyPoints = 12;

// Reads a post written for forum `dialect` (as --dialect names it) into a run stream, as that
// forum shows it: its default tags in any letter case and every value form it takes, paired,
// nested, left open and closed as its parser does; a tag it does not read, a closing tag that
// closes nothing, the content of its escape tags and smilies stay text; SMF's empty tag pairs
// are removed first, as SMF removes them when it saves a post, and its item codes ([*], [x], ...)
// are list items anywhere, closed at their line's end. Every line break is a
// paragraph break, except those a forum drops around list and table tags. Untagged text is
// `bodyPoints` high. Linear in the post's length. Throws Exception for an unknown forum.
void ReadForumPost(std::u16string_view post, std::string_view dialect, std::int32_t bodyPoints, RunSink& sink);

}  // namespace tagwright
