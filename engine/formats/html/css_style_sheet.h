// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/html/css_selector.h"
#include "formats/html/html_style.h"

namespace tagwright {

// The rules of a document's <style> blocks with the selectors exported HTML uses (see
// CssSelector), in comma lists. Selectors of other forms, and at-rules (@font-face, @page,
// @media, Word's @list), are skipped.
class CssStyleSheet {
public:
    void add(std::string_view css);

    bool empty() const { return rules_.empty(); }

    // What the rules matching the last element of `path` (the open elements from the root down)
    // set, the more specific and then the later winning.
    HtmlStyleChange matching(std::span<const CssElement> path) const;

private:
    struct Rule {
        CssSelector selector;
        std::size_t order;
        std::size_t block;  // index into blocks_
    };

    void addRule(std::string_view selectors, std::string_view declarations);
    void collect(const std::string& key, std::span<const CssElement> path, std::vector<const Rule*>& found) const;

    std::vector<HtmlStyleChange> blocks_;
    std::unordered_map<std::string, std::vector<Rule>> rules_;  // by CssSelector::key
    std::size_t count_ = 0;
};

}  // namespace tagwright
