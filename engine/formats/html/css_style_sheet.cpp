// SPDX-License-Identifier: MIT
#include "formats/html/css_style_sheet.h"

#include <algorithm>

#include "formats/html/css_text.h"

namespace tagwright {
namespace {

// Classes of one element beyond this many are not looked up.
constexpr std::size_t kMaxClassesPerElement = 32;

constexpr int kElementSpecificity = 1;
constexpr int kClassSpecificity = 10;

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsName(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsNameChar); }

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
    std::size_t block = blocks_.size();
    bool used = false;
    while (!selectors.empty()) {
        const std::size_t comma = selectors.find(',');
        const std::string_view selector = TrimCss(selectors.substr(0, comma));
        selectors.remove_prefix(comma == std::string_view::npos ? selectors.size() : comma + 1);

        const std::size_t dot = selector.find('.');
        const std::string_view element = selector.substr(0, dot);
        const std::string_view className = dot == std::string_view::npos ? std::string_view() : selector.substr(dot + 1);
        if (!element.empty() && !IsName(element)) continue;
        if (dot != std::string_view::npos && !IsName(className)) continue;
        if (element.empty() && className.empty()) continue;

        if (!used) {
            blocks_.push_back(ParseStyleDeclarations(declarations));
            used = true;
        }
        std::string key = LowerCopy(element);
        if (!className.empty()) key.append(".").append(className);
        const int specificity = (element.empty() ? 0 : kElementSpecificity) + (className.empty() ? 0 : kClassSpecificity);
        rules_[key].push_back(Rule{specificity, count_++, block});
    }
}

void CssStyleSheet::collect(const std::string& key, std::vector<Rule>& found) const {
    const auto it = rules_.find(key);
    if (it != rules_.end()) found.insert(found.end(), it->second.begin(), it->second.end());
}

HtmlStyleChange CssStyleSheet::matching(std::string_view element, std::string_view classes) const {
    std::vector<Rule> found;
    std::string key(element);
    collect(key, found);
    std::size_t seen = 0;
    while (!(classes = TrimCss(classes)).empty() && seen++ < kMaxClassesPerElement) {
        std::size_t end = 0;
        while (end < classes.size() && !IsCssSpace(classes[end])) ++end;
        const std::string_view className = classes.substr(0, end);
        classes.remove_prefix(end);
        key.assign(".").append(className);
        collect(key, found);
        key.assign(element).append(".").append(className);
        collect(key, found);
    }
    std::ranges::sort(found, [](const Rule& a, const Rule& b) {
        return a.specificity != b.specificity ? a.specificity < b.specificity : a.order < b.order;
    });
    HtmlStyleChange change;
    for (const Rule& rule : found) change.merge(blocks_[rule.block]);
    return change;
}

}  // namespace tagwright
