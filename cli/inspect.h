// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tagwright {
class RichText;
}

namespace tagwright::cli {

// The document's formatting as JSON lines, one per maximal run of positions with equal style
// byte, whole-point size, color and font family (paragraph breaks included, as "\r\n"):
// {"start":S,"length":N,"style":B,"size":P,"color":"C","font":"F","text":"T"}
// S and N count UTF-16 positions; C is the color's notation in rules files.
std::string InspectRuns(const RichText& document);

}  // namespace tagwright::cli
