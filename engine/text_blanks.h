// SPDX-License-Identifier: MIT
#pragma once

namespace tagwright {

// What trimming leaves outside tags and the body size does not count: space, tab, no-break
// space and the CR and LF of a paragraph break.
inline bool IsBlankOrBreak(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\u00A0' || unit == u'\r' || unit == u'\n';
}

}  // namespace tagwright
