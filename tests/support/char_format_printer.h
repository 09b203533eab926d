// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ostream>

#include "model/char_format.h"
#include "model/editor.h"

namespace tagwright {

// Readable CharFormat values in test failures.
inline void PrintTo(const CharFormat& format, std::ostream* out) {
    *out << "{\"" << format.family << "\", " << format.heightTwips << " twips, style " << int(format.style())
         << ", color ";
    if (format.foreground.automatic)
        *out << "auto}";
    else
        *out << std::hex << "0x" << format.foreground.rgb << std::dec << "}";
}

// And the runs of the editor's look-ahead reads.
inline void PrintTo(const AttributeSpan& run, std::ostream* out) {
    *out << "{end " << run.end << ", style " << int(run.attributes.style) << ", size " << run.attributes.size
         << ", color 0x" << std::hex << static_cast<std::uint32_t>(run.attributes.color) << std::dec << "}";
}
inline void PrintTo(const FamilySpan& run, std::ostream* out) { *out << "{end " << run.end << ", \"" << run.family << "\"}"; }

}  // namespace tagwright
