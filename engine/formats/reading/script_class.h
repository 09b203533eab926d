// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

namespace tagwright {

// Word processors keep three sets of font, size, bold and italic, and show each character with
// the set of its script: Latin (and every script not below), East Asian, or complex (right to
// left and South-East Asian scripts).
enum class ScriptClass : std::uint8_t { Latin, EastAsian, Complex };

// The class of a UTF-16 unit, or nullopt for a neutral one (ASCII spaces, digits and
// punctuation, a low surrogate), which takes the class of the text around it.
std::optional<ScriptClass> StrongScriptOf(char16_t unit);

}  // namespace tagwright
