// SPDX-License-Identifier: MIT
#include "rules/font_choice.h"

#include <algorithm>

namespace tagwright {
namespace {

std::string Folded(std::string_view family) {
    std::string folded(family);
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return folded;
}

}  // namespace

FontChoice::FontChoice(const TTextToFind& fontRule, const TTextsToFind& table) : asciiOnly_(table.options.asciiFontNames) {
    for (const std::string& family : fontRule.Families) excluded_.push_back(Folded(family));
    for (const TTextToFind& rule : table) {
        if (rule.Kind == RuleKind::FontMap) mapped_.emplace_back(Folded(rule.Family), rule.TagName);
    }
}

std::optional<std::string> FontChoice::nameFor(std::string_view family) const {
    const std::string folded = Folded(family);
    if (std::find(excluded_.begin(), excluded_.end(), folded) != excluded_.end()) return std::nullopt;
    const auto map = std::find_if(mapped_.begin(), mapped_.end(), [&](const auto& entry) { return entry.first == folded; });
    std::string name(map == mapped_.end() ? family : std::string_view(map->second));
    if (!IsWritableFontName(name, asciiOnly_)) return std::nullopt;
    return name;
}

bool IsWritableFontName(std::string_view name, bool asciiOnly) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    return std::all_of(name.begin(), name.end(), [asciiOnly](char c) {
        const auto unit = static_cast<unsigned char>(c);
        if (unit < 0x20 || unit == 0x7F) return false;
        if (asciiOnly) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
        }
        return std::string_view("[]=\"'`:;,").find(c) == std::string_view::npos;
    });
}

}  // namespace tagwright
