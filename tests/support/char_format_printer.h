// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>

#include "char_format.h"

namespace tagwright {

// Readable CharFormat values in test failures.
inline void PrintTo(const CharFormat& format, std::ostream* out) {
    *out << "{\"" << format.family << "\", " << format.heightTwips << " twips, style " << int(format.style())
         << ", color ";
    if (format.autoColor)
        *out << "auto}";
    else
        *out << std::hex << "0x" << format.rgb << std::dec << "}";
}

}  // namespace tagwright
