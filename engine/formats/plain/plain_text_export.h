// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/rich_text.h"

namespace tagwright {

// The document as plain UTF-8 text, the form both programs hand out as "plain text": every
// paragraph break (CR LF) becomes one LF and nothing is added at the end, so a document that
// ends in a break ends in LF and an empty document gives an empty text. Unpaired surrogates
// become U+FFFD.
std::string PlainTextExport(const RichText& document);

// The same text handed to `write` in consecutive pieces of bounded size, for a writer that
// need not hold it whole. Called with no piece for an empty document.
void WritePlainTextExport(const RichText& document, const std::function<void(std::string_view)>& write);

}  // namespace tagwright
