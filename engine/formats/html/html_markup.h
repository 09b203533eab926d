// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/char_format.h"

namespace tagwright {

// The pieces of HTML the writer makes from text and formats, escaped for where they go.

// Text as element content: & < > as references, every other unit as UTF-8. Controls a
// document cannot hold in HTML (all below U+0020 but tab) become U+FFFD.
void AppendHtmlText(std::string& out, std::u16string_view units);

// UTF-8 as an attribute value inside double quotes: & < > " as references.
void AppendHtmlAttribute(std::string& out, std::string_view utf8);

// An RGB color (0x00BBGGRR) as a style sheet writes it: "#rrggbb".
void AppendRgb(std::string& out, std::uint32_t rgb);

// Whether a link target may become an <a href>: a URL of http, https, mailto or ftp. Other
// schemes (javascript:, data:, file:...), anchors and relative targets are shown as text only.
bool IsSafeLinkTarget(std::string_view url);

// One run of text in its format: a span that sets the family, the size in points and an RGB
// color (an automatic one is inherited), around <b>, <i>, <u> and <s> as the style has them:
// every element it opens it closes.
void AppendHtmlRun(std::string& out, std::u16string_view units, const CharFormat& format);

}  // namespace tagwright
