// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ostream>

#include "model/char_format.h"
#include "model/editor.h"

namespace tagwright {

// Readable roles, CharFormat values and run records in test failures.
inline void PrintTo(TextRole role, std::ostream* out) {
    *out << (role == TextRole::ListLabel ? "label" : role == TextRole::CellSeparator ? "cell separator" : "body");
}

inline void PrintTo(const CharFormat& format, std::ostream* out) {
    *out << "{\"" << format.family << "\", " << format.heightTwips << " twips, style " << int(format.style())
         << ", color ";
    if (format.foreground.automatic)
        *out << "auto";
    else
        *out << std::hex << "0x" << format.foreground.rgb << std::dec;
    if (!format.background.automatic) *out << ", background " << std::hex << "0x" << format.background.rgb << std::dec;
    *out << ", ";
    PrintTo(format.role, out);
    if (format.linkStyle) *out << ", link look";
    *out << "}";
}

// And the runs of the editor's batch reads.
inline void PrintTo(const RunRecord& run, std::ostream* out) {
    *out << "{end " << run.end << ", style " << int(run.attributes.style) << ", size " << run.attributes.size
         << ", color 0x" << std::hex << static_cast<std::uint32_t>(run.attributes.color) << std::dec << ", \""
         << run.family << "\", ";
    PrintTo(run.role, out);
    if (run.linkStyle) *out << ", link look";
    *out << "}";
}

}  // namespace tagwright
