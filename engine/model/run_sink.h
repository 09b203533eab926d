// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/char_format.h"

namespace tagwright {

// The neutral run stream between the RTF codec, plain text and both documents.
// Text handed to text() never holds CR or LF: a paragraph break is its own call, and the
// format given with it is the paragraph mark's (both positions of its CR LF carry it).
class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void text(std::u16string_view units, const CharFormat& format) = 0;
    virtual void paragraphBreak(const CharFormat& format) = 0;
};

}  // namespace tagwright
