// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "scan/attribute_lookahead.h"

namespace tagwright {

// The number (in runs.families()) of the family of most of the document's characters other
// than blanks and breaks (of most of all its characters when it has no other); of two
// families equally common, the one met first. The runs must be read with their text and
// families. 0 for an empty document.
std::int32_t BodyFamily(AttributeLookahead& runs);

}  // namespace tagwright
