// SPDX-License-Identifier: MIT
#include "formats/html/css_style_sheet.h"

#include <algorithm>

#include "formats/html/css_text.h"

namespace tagwright {
namespace {

// Classes of one element beyond this many are not looked up.
constexpr std::size_t kMaxClassesPerElement = 32;

// The style sheet without comments and the HTML comment markers that hide it from old browsers.
std::string WithoutComments(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size();) {
        if (css.substr(i, 2) == "/*") {
            const std::size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 2;
            out += ' ';
        } else if (css.substr(i, 4) == "<!--") {
            i += 4;
        } else if (css.substr(i, 3) == "-->") {
            i += 3;
        } else {
            out += css[i++];
        }
    }
    return out;
}

// The end of the block that opens at `open` (a "{"), past its closing brace.
std::size_t BlockEnd(std::string_view css, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < css.size(); ++i) {
        if (css[i] == '{') ++depth;
        if (css[i] == '}' && --depth == 0) return i + 1;
    }
    return css.size();
}

}  // namespace

void CssStyleSheet::add(std::string_view text) {
    const std::string css = WithoutComments(text);
    std::string_view rest = css;
    while (!(rest = TrimCss(rest)).empty()) {
        const std::size_t open = rest.find('{');
        if (rest.starts_with('@')) {
            const std::size_t semicolon = rest.find(';');
            const std::size_t end = semicolon < open ? semicolon + 1 : BlockEnd(rest, open);
            rest.remove_prefix(std::min(end, rest.size()));
            continue;
        }
        if (open == std::string_view::npos) break;
        const std::size_t end = BlockEnd(rest, open);
        const std::size_t close = rest[end - 1] == '}' ? end - 1 : end;
        addRule(rest.substr(0, open), rest.substr(open + 1, close - open - 1));
        rest.remove_prefix(end);
    }
}

void CssStyleSheet::addRule(std::string_view selectors, std::string_view declarations) {
    const std::size_t block = blocks_.size();
    bool used = false;
    while (!selectors.empty()) {
        const std::size_t comma = selectors.find(',');
        std::optional<CssSelector> selector = CssSelector::Parse(selectors.substr(0, comma));
        selectors.remove_prefix(comma == std::string_view::npos ? selectors.size() : comma + 1);
        if (!selector) continue;
        if (!used) {
            blocks_.push_back(ParseStyleDeclarations(declarations));
            used = true;
        }
        std::string key = selector->key();
        rules_[std::move(key)].push_back(Rule{std::move(*selector), count_++, block});
    }
}

void CssStyleSheet::collect(const std::string& key, std::span<const CssElement> path,
                            std::vector<const Rule*>& found) const {
    const auto it = rules_.find(key);
    if (it == rules_.end()) return;
    for (const Rule& rule : it->second) {
        if (rule.selector.matches(path)) found.push_back(&rule);
    }
}

// Every rule is filed under one thing its selector requires of the element (CssSelector::key),
// so only the rules filed under what the element has are tried.
HtmlStyleChange CssStyleSheet::matching(std::span<const CssElement> path) const {
    std::vector<const Rule*> found;
    if (path.empty()) return {};
    const CssElement& element = path.back();
    std::string key;
    if (!element.id.empty()) collect(key.assign("#").append(element.id), path, found);
    std::string_view classes = element.classes;
    std::size_t seen = 0;
    while (!(classes = TrimCss(classes)).empty() && seen++ < kMaxClassesPerElement) {
        std::size_t end = 0;
        while (end < classes.size() && !IsCssSpace(classes[end])) ++end;
        collect(key.assign(".").append(classes.substr(0, end)), path, found);
        classes.remove_prefix(end);
    }
    collect(element.name, path, found);
    collect(key.assign("*"), path, found);
    std::sort(found.begin(), found.end(), [](const Rule* a, const Rule* b) {
        const int sa = a->selector.specificity();
        const int sb = b->selector.specificity();
        return sa != sb ? sa < sb : a->order < b->order;
    });
    HtmlStyleChange change;
    for (const Rule* rule : found) change.merge(blocks_[rule->block]);
    return change;
}

}  // namespace tagwright
