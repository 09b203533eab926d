// SPDX-License-Identifier: MIT
#include "bbcode/bbcode_vocabulary.h"

#include <array>
#include <charconv>

#include "text_codec.h"

namespace tagwright {
namespace {

// The sizes the 1-7 scale of HTML font sizes and the CSS size names stand for, in twips.
constexpr std::array<std::int32_t, 7> kHtmlSizeTwips = {150, 200, 240, 270, 360, 480, 720};
constexpr std::array<std::u16string_view, 7> kCssSizeNames = {u"xx-small", u"x-small", u"small", u"medium",
                                                             u"large",    u"x-large", u"xx-large"};
constexpr std::array<std::int32_t, 7> kCssSizeTwips = {140, 150, 200, 240, 270, 360, 480};

// A whole number of at most six digits, nothing else.
std::optional<std::int32_t> WholeNumber(std::u16string_view text) {
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (const char16_t unit : text) {
        if (unit < u'0' || unit > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (unit - u'0');
    }
    return value;
}

// "#rrggbb" as a color value 0x00BBGGRR.
std::optional<TColor> HexColor(std::u16string_view text) {
    if (text.size() != 7 || text[0] != u'#') {
        return std::nullopt;
    }
    std::string digits;
    for (const char16_t unit : text.substr(1)) {
        if (unit > 0x7F) {
            return std::nullopt;
        }
        digits += static_cast<char>(unit);
    }
    std::uint32_t rgb = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
    if (failure != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return static_cast<TColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

}  // namespace

BBCodeVocabulary::BBCodeVocabulary(const TTextsToFind& rules, std::int32_t baseSizePoints)
    : baseSizePoints_(baseSizePoints) {
    for (const TTextToFind& rule : rules) {
        Pattern pattern{Utf8ToUtf16(rule.TagName), Field::None, {}, {}};
        if (rule.Kind == "#Format") {
            if (rule.Style == kUnknownFormatStyle) {
                continue;
            }
            pattern.effect.styles = rule.Style;
        } else if (rule.Kind == "#Color") {
            pattern.effect.color = rule.Color;
        } else if (rule.Kind == "#Size") {
            pattern.effect.heightTwips = rule.Size * 20;
        } else {
            continue;
        }
        patterns_.push_back(std::move(pattern));
    }
}

std::optional<TagEffect> BBCodeVocabulary::opening(std::u16string_view text) const {
    for (const Pattern& pattern : patterns_) {
        if (pattern.field == Field::None) {
            if (text == pattern.prefix) {
                return pattern.effect;
            }
        } else if (text.size() >= pattern.prefix.size() + pattern.suffix.size() && text.starts_with(pattern.prefix) &&
                   text.ends_with(pattern.suffix)) {
            const std::u16string_view value =
                text.substr(pattern.prefix.size(), text.size() - pattern.prefix.size() - pattern.suffix.size());
            if (auto effect = fieldEffect(pattern.field, value)) {
                return effect;
            }
        }
    }
    return std::nullopt;
}

std::optional<TagEffect> BBCodeVocabulary::fieldEffect(Field field, std::u16string_view value) const {
    TagEffect effect;
    if (field == Field::Color) {
        effect.color = HexColor(value);
        return effect.color ? std::optional(effect) : std::nullopt;
    }
    if (field == Field::Css) {
        for (std::size_t i = 0; i < kCssSizeNames.size(); ++i) {
            if (value == kCssSizeNames[i]) {
                effect.heightTwips = kCssSizeTwips[i];
                return effect;
            }
        }
        return std::nullopt;
    }
    const std::optional<std::int32_t> number = WholeNumber(value);
    if (!number || *number == 0) {
        return std::nullopt;
    }
    switch (field) {
        case Field::Points: effect.heightTwips = *number * 20; break;
        case Field::Pixels: effect.heightTwips = *number * 15; break;  // 1 px = 3/4 pt
        case Field::Percent: effect.heightTwips = (baseSizePoints_ * 20 * *number + 50) / 100; break;
        case Field::Html:
            if (*number > 7) {
                return std::nullopt;
            }
            effect.heightTwips = kHtmlSizeTwips[static_cast<std::size_t>(*number - 1)];
            break;
        default: return std::nullopt;
    }
    return effect;
}

}  // namespace tagwright
