// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/char_format.h"
#include "model/run_sink.h"

namespace tagwright {

// Plain text into the run stream: UTF-8 when valid (a leading byte-order mark dropped), else
// Windows-1252. CR LF, lone CR and lone LF are each one paragraph break.
void ReadPlainText(std::string_view bytes, RunSink& sink, const CharFormat& format = defaultCharFormat());

}  // namespace tagwright
