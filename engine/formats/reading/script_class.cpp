// SPDX-License-Identifier: MIT
#include "formats/reading/script_class.h"

namespace tagwright {

std::optional<ScriptClass> StrongScriptOf(char16_t u) {
    if (u < 0x80) {
        const char16_t lower = u | 0x20;
        if (lower >= 'a' && lower <= 'z') return ScriptClass::Latin;
        return std::nullopt;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
    if (u < 0x0590) return ScriptClass::Latin;
    if (u <= 0x0EFF || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF)) return ScriptClass::Complex;
    // Hangul Jamo, CJK radicals to Yi, Hangul syllables, CJK compatibility, vertical and
    // full-width forms, and planes 2 and 3 (CJK extensions) by their high surrogates.
    if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7AF) ||
        (u >= 0xD840 && u <= 0xD8BF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
        (u >= 0xFF00 && u <= 0xFFEF)) {
        return ScriptClass::EastAsian;
    }
    return ScriptClass::Latin;
}

}  // namespace tagwright
