// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/html/html_style.h"

namespace tagwright {

// The rules of a document's <style> blocks with the simple selectors word processors write:
// element, .class and element.class, in comma lists. Rules with any other selector, and
// at-rules (@font-face, @page, @media, Word's @list), are skipped.
class CssStyleSheet {
public:
    void add(std::string_view css);

    bool empty() const { return rules_.empty(); }

    // What the rules matching an element set, the more specific and then the later winning.
    // `element` is the lower-case tag name, `classes` the class attribute.
    HtmlStyleChange matching(std::string_view element, std::string_view classes) const;

private:
    struct Rule {
        int specificity;
        std::size_t order;
        std::size_t block;  // index into blocks_
    };

    void addRule(std::string_view selectors, std::string_view declarations);
    void collect(const std::string& key, std::vector<Rule>& found) const;

    std::vector<HtmlStyleChange> blocks_;
    std::unordered_map<std::string, std::vector<Rule>> rules_;  // by "element", ".class", "element.class"
    std::size_t count_ = 0;
};

}  // namespace tagwright
