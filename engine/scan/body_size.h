// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "scan/attribute_lookahead.h"

namespace tagwright {

// The size, in whole points, of most of the document's characters other than blanks and
// breaks (of most of all its characters when it has no other); of two sizes equally common,
// the smaller. The runs must be read with their text. 0 for an empty document.
std::int32_t BodySize(AttributeLookahead& runs);
// The size of most of the characters other than blanks and breaks of the document in `editor`
// as it now is, none when it has none; read in one pass that holds no run once it is counted,
// for a pass that needs nothing else of the runs.
std::optional<std::int32_t> VisibleBodySize(Editor& editor);

}  // namespace tagwright
