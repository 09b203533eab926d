// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>

namespace tagwright {

// std::from_chars for a double in its general format, for standard libraries that lack the
// floating-point overloads: an optional '-', digits with an optional '.' and exponent, or inf,
// infinity, nan and nan(...) in any case; read as in the "C" locale whatever the program's, and
// rounded as strtod rounds. A value too large or too small for a double gives
// std::errc::result_out_of_range and leaves `value` as it was.
std::from_chars_result FromCharsDecimal(const char* first, const char* last, double& value);

}  // namespace tagwright
