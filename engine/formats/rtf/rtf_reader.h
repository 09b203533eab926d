// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/run_sink.h"

namespace tagwright {

// Reads RTF bytes into the run stream. Never throws for malformed input: it reads as far as
// it goes and closes groups left open.
void ReadRtf(std::string_view bytes, RunSink& sink);

// True when the bytes begin "{\rtf".
bool LooksLikeRtf(std::string_view bytes);

}  // namespace tagwright
