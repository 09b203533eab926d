// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "model/run_sink.h"
#include "rules/rules.h"

namespace tagwright {

// Reads text tagged by `rules` back into a run stream, as a forum shows it: the tags those rules
// write (their tag texts and templates, closed by name or by their whole text) give the text
// between them their style, color and size; untagged text has no style, automatic color and
// `baseSizePoints`. Every line break (CR LF, CR or LF) is a paragraph break. The structure
// rules' tags give their text its link target and font, and their paragraphs alignment, heading
// level, list level and kind, and table cell; a paragraph that a block tag begins or ends in the
// middle of a line is broken there, as the forum shows it. A tag that no rule writes, or that is
// not closed (or closes nothing; an open list item needs no closing tag), stays as text, and the
// rules' escape of "[" reads back as "[".
void ReadBBCode(std::u16string_view tagged, const TTextsToFind& rules, std::int32_t baseSizePoints, RunSink& sink);

}  // namespace tagwright
