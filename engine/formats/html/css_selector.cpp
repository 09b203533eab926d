// SPDX-License-Identifier: MIT
#include "formats/html/css_selector.h"

#include <algorithm>

#include "formats/html/css_text.h"

namespace tagwright {
namespace {

constexpr int kIdSpecificity = 100;
constexpr int kClassSpecificity = 10;
constexpr int kElementSpecificity = 1;

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The length of the name at the start of `text`.
std::size_t NameLength(std::string_view text) {
    return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), IsNameChar) - text.begin());
}

}  // namespace

bool CssElement::hasClass(std::string_view className) const {
    std::string_view rest = classes;
    while (!(rest = TrimCss(rest)).empty()) {
        const auto end = static_cast<std::size_t>(std::find_if(rest.begin(), rest.end(), IsCssSpace) - rest.begin());
        if (rest.substr(0, end) == className) return true;
        rest.remove_prefix(end);
    }
    return false;
}

std::optional<CssSelector> CssSelector::Parse(std::string_view text) {
    CssSelector selector;
    text = TrimCss(text);
    while (!text.empty()) {
        Compound compound;
        std::size_t at = 0;
        if (text.front() == '*') {
            at = 1;
        } else {
            at = NameLength(text);
            compound.element = LowerCopy(text.substr(0, at));
            if (at > 0) selector.specificity_ += kElementSpecificity;
        }
        while (at < text.size() && (text[at] == '.' || text[at] == '#')) {
            const char kind = text[at++];
            const std::size_t length = NameLength(text.substr(at));
            if (length == 0) return std::nullopt;
            std::string name(text.substr(at, length));
            at += length;
            if (kind == '.') {
                compound.classes.push_back(std::move(name));
                selector.specificity_ += kClassSpecificity;
            } else {
                if (!compound.id.empty()) return std::nullopt;
                compound.id = std::move(name);
                selector.specificity_ += kIdSpecificity;
            }
        }
        // Nothing read, or something other than a blank after the compound.
        if (at == 0 || (at < text.size() && !IsCssSpace(text[at]))) return std::nullopt;
        text = TrimCss(text.substr(at));
        selector.compounds_.push_back(std::move(compound));
    }
    if (selector.compounds_.empty()) return std::nullopt;
    return selector;
}

std::string CssSelector::key() const {
    const Compound& subject = compounds_.back();
    if (!subject.id.empty()) return "#" + subject.id;
    if (!subject.classes.empty()) return "." + subject.classes.front();
    if (!subject.element.empty()) return subject.element;
    return "*";
}

bool CssSelector::Compound::matches(const CssElement& candidate) const {
    return (element.empty() || element == candidate.name) && (id.empty() || id == candidate.id) &&
           std::all_of(classes.begin(), classes.end(), [&](const std::string& name) { return candidate.hasClass(name); });
}

// Each compound to the left matches an ancestor of the one its right matched; taking the
// nearest such ancestor each time finds a match whenever there is one.
bool CssSelector::matches(std::span<const CssElement> path) const {
    if (path.empty() || !compounds_.back().matches(path.back())) return false;
    std::size_t ancestors = path.size() - 1;
    for (auto compound = compounds_.rbegin() + 1; compound != compounds_.rend(); ++compound) {
        do {
            if (ancestors == 0) return false;
            --ancestors;
        } while (!compound->matches(path[ancestors]));
    }
    return true;
}

}  // namespace tagwright
