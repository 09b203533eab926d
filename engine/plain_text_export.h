#pragma once

#include <string>

#include "rich_text.h"

namespace tagwright {

// The document as plain UTF-8 text, the form both programs hand out as "plain text": every
// paragraph break (CR LF) becomes one LF and nothing is added at the end, so a document that
// ends in a break ends in LF and an empty document gives an empty text. Unpaired surrogates
// become U+FFFD.
std::string PlainTextExport(const RichText& document);

}  // namespace tagwright
