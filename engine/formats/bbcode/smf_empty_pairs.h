// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// A post as SMF keeps it: preparsecode() (Sources/Subs-Post.php, 2.1) removes every pair of one
// of its tags with nothing but blanks between them, and one blank after it, again and again
// until none is left, so "[b][i] [/i][/b]" goes and "[[b][/b]b]" becomes "[b]"; [code] blocks
// are kept as they are. In one pass, with a stack of the opening tags still empty.
std::u16string WithoutSmfEmptyPairs(std::u16string_view post);

// Whether `post` may hold such a pair: a closing tag with nothing but blanks after an opening
// tag's "]".
bool MayHoldSmfEmptyPair(std::u16string_view post);

}  // namespace tagwright
