// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// A post as SMF shows it: parse_bbc() (Sources/Subs.php, 2.1) first replaces the typographic
// quotes and the ellipsis that text pasted from Word brings (sanitizeMSCutPaste) by plain ones,
// "„" by ",," and "…" by "...", in the whole message, tag values included.
std::u16string WithSmfCutPasteReplaced(std::u16string_view post);

// Whether `post` holds a character that replacement changes.
bool MayHoldSmfCutPaste(std::u16string_view post);

}  // namespace tagwright
