// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright::cli {

// Appends utf8 as a JSON string literal, quotes included: quote, backslash and control
// characters escaped, everything else (non-ASCII included) kept as UTF-8.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace tagwright::cli
