// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "char_format.h"
#include "rules.h"

namespace tagwright {

// What an opening tag does to the text it encloses.
struct TagEffect {
    TFontStyles styles = 0;
    std::optional<TColor> color;
    std::optional<std::int32_t> heightTwips;
};

// The tags a rule table writes, and what each means, for reading tagged text back.
class BBCodeVocabulary {
public:
    BBCodeVocabulary(const TTextsToFind& rules, std::int32_t baseSizePoints);

    // The effect of the opening tag "[text]", or nothing when no rule writes it.
    std::optional<TagEffect> opening(std::u16string_view text) const;

    // What the rules write for a literal "[" of the text; empty when they escape nothing.
    const std::u16string& escape() const { return escape_; }

private:
    enum class Field : std::uint8_t { None, Color, Points, Pixels, Percent, Html, Css };
    // A tag text: fixed, or a prefix, a field and a suffix.
    struct Pattern {
        std::u16string prefix;
        Field field = Field::None;
        std::u16string suffix;
        TagEffect effect;  // of a fixed tag
    };

    std::optional<TagEffect> fieldEffect(Field field, std::u16string_view value) const;

    std::vector<Pattern> patterns_;
    std::int32_t baseSizePoints_;
    std::u16string escape_;
};

}  // namespace tagwright
