// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/rules.h"

namespace tagwright {

// The family a #Font rule writes for a document's family: none for a family the rule's value
// leaves untagged or that a forum could not read inside a tag, else the family itself, or the
// one the first #FontMap rule naming it gives instead. Families compare without regard to the
// case of ASCII letters, as font lookups do.
class FontChoice {
public:
    FontChoice(const TTextToFind& fontRule, const TTextsToFind& table);

    std::optional<std::string> nameFor(std::string_view family) const;

private:
    std::vector<std::string> excluded_;                         // folded
    std::vector<std::pair<std::string, std::string>> mapped_;  // folded family, the forum's
    bool asciiOnly_;
};

// Whether a forum reads `name` as the value of a font tag: not empty, no blank at either end,
// none of [ ] = " ' ` : ; , nor a control character (they end the tag's value, or break the
// HTML or CSS every forum writes it into); with asciiOnly, nothing but ASCII letters, digits,
// blanks, - and _.
bool IsWritableFontName(std::string_view name, bool asciiOnly);

}  // namespace tagwright
