// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tagwright::cli {

// "a, b or c": the items as a sentence lists its choices.
std::string ListedWithOr(const std::vector<std::string_view>& items);

// `text` broken between words into lines of at most `width` characters, each ending in a line
// break: the first behind `lead`, the others behind as many blanks as `lead` is long. A word
// longer than a line gets a line of its own.
std::string Wrapped(std::string_view lead, std::string_view text, std::size_t width);

}  // namespace tagwright::cli
