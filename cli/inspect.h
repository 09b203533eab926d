// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tagwright {
class RichText;
}

namespace tagwright::cli {

// The document's formatting as JSON lines. Each paragraph (each cell of a table row, which
// share one line of the text) begins with a line of its structure, the keys that apply only:
// {"paragraph":{"start":S,"align":"center","list":{"level":L,"kind":"bullet"},"heading":H,
//  "cell":{"table":T,"row":R,"column":C}}}
// then one line per maximal run of its positions with equal style byte, whole-point size,
// color, font family and link (its break included, as "\r\n"):
// {"start":S,"length":N,"style":B,"size":P,"color":"C","font":"F","text":"T","link":"U"}
// S and N count UTF-16 positions; C is the color's notation in rules files; "link" only for
// text in a hyperlink.
std::string InspectRuns(const RichText& document);

}  // namespace tagwright::cli
