// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/memo.h"
#include "rules/rules.h"

namespace tagwright::testing {

inline TTextToFind formatRule(TFontStyles style, std::string tag) {
    return TTextToFind{.Kind = RuleKind::Format, .TagName = std::move(tag), .Style = style};
}

inline TTextToFind sizeRule(std::int32_t size, std::string tag) {
    return TTextToFind{.Kind = RuleKind::Size, .TagName = std::move(tag), .Size = size};
}

inline TTextToFind colorRule(TColor color, std::string tag) {
    return TTextToFind{.Kind = RuleKind::Color, .TagName = std::move(tag), .Color = color};
}

// The rule table and options of a rules file's text ("\n" between lines).
inline TTextsToFind rulesFrom(std::string_view file) {
    Memo memo;
    memo.LoadFromBytes(file);
    TTextsToFind rules;
    ParseRules(memo, rules);
    return rules;
}

}  // namespace tagwright::testing
