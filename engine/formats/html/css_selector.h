// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tagwright {

// An element as selectors see it.
struct CssElement {
    std::string name;     // the tag name, lower case
    std::string id;       // the id attribute
    std::string classes;  // the class attribute: names separated by blanks

    bool hasClass(std::string_view className) const;
};

// A selector of the forms exported HTML uses: compound selectors (an element name or "*", then
// ".class" and "#id" parts) joined by blanks, the descendant combinator.
class CssSelector {
public:
    // nullopt for any other form (pseudo-classes, attributes, other combinators, escapes).
    static std::optional<CssSelector> Parse(std::string_view text);

    // Ids count 100, classes 10, element names 1.
    int specificity() const { return specificity_; }
    // What an element must have for the selector to match it: "#id", ".class", its name, or "*".
    std::string key() const;
    // Whether the last element of `path`, the open elements from the root down, matches.
    bool matches(std::span<const CssElement> path) const;

private:
    struct Compound {
        std::string element;  // lower case; empty for any element
        std::string id;
        std::vector<std::string> classes;
        bool matches(const CssElement& element) const;
    };
    std::vector<Compound> compounds_;  // from left to right
    int specificity_ = 0;
};

}  // namespace tagwright
