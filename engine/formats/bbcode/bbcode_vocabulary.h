// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/bbcode/tag_effect.h"
#include "rules/rules.h"

namespace tagwright {

// The tags a rule table writes, and what each means, for reading tagged text back. Templates
// are read through what they write, so a tag reads back exactly when a rule could have
// written it.
class BBCodeVocabulary {
public:
    BBCodeVocabulary(const TTextsToFind& rules, std::int32_t baseSizePoints);

    // The effect of the opening tag "[text]", or nothing when no rule writes it.
    std::optional<TagEffect> opening(std::u16string_view text) const;

    // What the rules write for a literal "[" of the text; empty when they escape nothing.
    const std::u16string& escape() const { return escape_; }

private:
    // A {color} template: the text around the six digits it writes, in either case.
    struct ColorTemplate {
        std::u16string prefix;
        std::u16string suffix;
    };
    // A {url}, {font}, {author} or {language} template: the text around the value it writes.
    struct FieldTemplate {
        std::u16string prefix;
        std::u16string suffix;
        StructureTag structure;  // Link, Quote, Code, or None for a font
    };
    // Finds tags by the text between the brackets without copying it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };

    void addSizeTemplate(const TagTemplate& tagTemplate, std::int32_t basePoints);
    void addColorTemplate(const TagTemplate& tagTemplate);
    void addStructureRule(const TTextToFind& rule);
    void addFieldTemplate(const std::string& tag, std::string_view field, StructureTag structure);
    std::optional<TagEffect> colorOpening(std::u16string_view text) const;
    std::optional<TagEffect> fieldOpening(std::u16string_view text) const;

    std::unordered_map<std::u16string, TagEffect, TextHash, std::equal_to<>> fixed_;  // tags without fields
    std::vector<ColorTemplate> colors_;
    std::vector<FieldTemplate> fields_;
    std::u16string escape_;
};

}  // namespace tagwright
