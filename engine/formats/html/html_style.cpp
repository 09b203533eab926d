// SPDX-License-Identifier: MIT
#include "formats/html/html_style.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "formats/html/css_text.h"
#include "formats/html/html_structure.h"

namespace tagwright {
namespace {

// Sizes a document may set: 1 point to 1638 points, as for RTF.
constexpr double kMinTwips = 20;
constexpr double kMaxTwips = 32760;
// CSS "medium", and the size of text no style sizes: 16 px, 12 points.
constexpr double kMediumTwips = 240;
// Word processors' sizes for <font size=1..7>.
constexpr std::array<double, 7> kFontSizeAttributeTwips = {140, 200, 240, 280, 360, 480, 720};
// "larger" and "smaller" step by this factor.
constexpr double kRelativeStep = 1.2;

struct NamedSize {
    std::string_view name;
    CssFontSize size;
};
// CSS absolute-size keywords (16 px medium; 1 px = 15 twips) and the relative ones.
constexpr std::array<NamedSize, 10> kNamedSizes{{
    {"xx-small", {135, false}}, {"x-small", {150, false}}, {"small", {195, false}}, {"medium", {240, false}},
    {"large", {270, false}}, {"x-large", {360, false}}, {"xx-large", {480, false}}, {"xxx-large", {720, false}},
    {"larger", {kRelativeStep, true}}, {"smaller", {1 / kRelativeStep, true}},
}};

struct LengthUnit {
    std::string_view name;
    double twips;  // per unit; 0 for units relative to the parent's size
};
constexpr std::array<LengthUnit, 8> kLengthUnits{{
    {"pt", 20}, {"px", 15}, {"pc", 240}, {"in", 1440}, {"cm", 1440 / 2.54}, {"mm", 144 / 2.54},
    {"em", 0}, {"rem", 0},
}};

std::optional<CssFontSize> ParseFontSize(std::string_view value) {
    value = TrimCss(value);
    for (const NamedSize& named : kNamedSizes) {
        if (EqualsIgnoringCase(value, named.name)) return named.size;
    }
    std::string_view rest = value;
    const std::optional<double> number = TakeCssNumber(rest);
    if (!number || *number < 0) return std::nullopt;
    if (rest == "%") return CssFontSize{*number / 100, true};
    for (const LengthUnit& unit : kLengthUnits) {
        if (!EqualsIgnoringCase(rest, unit.name)) continue;
        if (unit.name == "rem") return CssFontSize{*number * kMediumTwips, false};
        return unit.twips == 0 ? CssFontSize{*number, true} : CssFontSize{*number * unit.twips, false};
    }
    return std::nullopt;
}

std::optional<bool> ParseFontWeight(std::string_view value) {
    value = TrimCss(value);
    if (EqualsIgnoringCase(value, "bold") || EqualsIgnoringCase(value, "bolder")) return true;
    if (EqualsIgnoringCase(value, "normal") || EqualsIgnoringCase(value, "lighter")) return false;
    std::string_view rest = value;
    const std::optional<double> number = TakeCssNumber(rest);
    if (!number || !rest.empty()) return std::nullopt;
    return *number >= 600;
}

std::optional<bool> ParseFontStyle(std::string_view value) {
    value = TrimCss(value);
    if (EqualsIgnoringCase(value, "italic") || StartsWithIgnoringCase(value, "oblique")) return true;
    if (EqualsIgnoringCase(value, "normal")) return false;
    return std::nullopt;
}

// Calls `piece` for each part of `text` between separators that stand outside quotes and
// parentheses: the words of a value, the declarations of a block.
template <typename IsSeparator, typename Piece>
void ForEachPiece(std::string_view text, IsSeparator isSeparator, Piece piece) {
    std::size_t start = 0;
    char quote = 0;
    int parentheses = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++parentheses;
        } else if (c == ')' && parentheses > 0) {
            --parentheses;
        } else if (parentheses == 0 && isSeparator(c)) {
            piece(text.substr(start, i - start));
            start = i + 1;
        }
    }
    piece(text.substr(start));
}

template <typename Word>
void ForEachWord(std::string_view text, Word word) {
    ForEachPiece(text, IsCssSpace, [&](std::string_view piece) {
        if (!piece.empty()) word(piece);
    });
}

// text-decoration and text-decoration-line: the lines named are on, the others off; "none"
// turns both off, which is what a word processor makes of it.
void ParseTextDecoration(std::string_view value, HtmlStyleChange& change) {
    bool any = false;
    bool underline = false;
    bool strikeout = false;
    ForEachWord(value, [&](std::string_view word) {
        if (EqualsIgnoringCase(word, "underline")) underline = any = true;
        if (EqualsIgnoringCase(word, "line-through")) strikeout = any = true;
        if (EqualsIgnoringCase(word, "none")) any = true;
    });
    if (!any) return;
    change.underline = underline;
    change.strikeout = strikeout;
}

// The font shorthand: [style] [variant] [weight] size[/line-height] family. What it does
// not name returns to normal.
void ParseFontShorthand(std::string_view value, HtmlStyleChange& change) {
    HtmlStyleChange parsed;
    parsed.bold = false;
    parsed.italic = false;
    bool sizeSeen = false;
    std::size_t familyStart = std::string_view::npos;
    ForEachWord(value, [&](std::string_view word) {
        const auto at = static_cast<std::size_t>(word.data() - value.data());
        if (sizeSeen) {
            if (familyStart == std::string_view::npos) familyStart = at;
            return;
        }
        if (const auto italic = ParseFontStyle(word)) {
            parsed.italic = *italic;
        } else if (const auto bold = ParseFontWeight(word)) {
            parsed.bold = *bold;
        } else if (const auto size = ParseFontSize(word.substr(0, word.find('/')))) {
            parsed.size = *size;
            sizeSeen = true;
        }
    });
    if (!sizeSeen || familyStart == std::string_view::npos) return;  // both are required
    parsed.family = FirstFontFamily(value.substr(familyStart));
    change.merge(parsed);
}

enum class Property {
    FontWeight, FontStyle, TextDecoration, Color, Background, BackgroundShorthand, FontSize, FontFamily, Font, Display, WhiteSpace, TextAlign, ListStyle, WordList
};

struct PropertyName {
    std::string_view name;
    Property property;
};
constexpr std::array<PropertyName, 16> kProperties{{
    {"font-weight", Property::FontWeight}, {"font-style", Property::FontStyle},
    {"text-decoration", Property::TextDecoration}, {"text-decoration-line", Property::TextDecoration},
    {"color", Property::Color}, {"background-color", Property::Background},
    {"background", Property::BackgroundShorthand}, {"font-size", Property::FontSize}, {"font-family", Property::FontFamily},
    {"font", Property::Font}, {"display", Property::Display}, {"white-space", Property::WhiteSpace},
    {"text-align", Property::TextAlign}, {"list-style-type", Property::ListStyle}, {"list-style", Property::ListStyle},
    {"mso-list", Property::WordList},
}};

std::optional<Property> FindProperty(std::string_view name) {
    for (const PropertyName& known : kProperties) {
        if (EqualsIgnoringCase(name, known.name)) return known.property;
    }
    return std::nullopt;
}

// The level of "l0 level2 lfo1"; "Ignore" (on Word's label) names none.
std::optional<std::int32_t> WordListLevel(std::string_view value) {
    const std::size_t at = value.find("level");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view digits = value.substr(at + 5);
    const std::optional<double> level = TakeCssNumber(digits);
    if (!level || *level < 1) return std::nullopt;
    return static_cast<std::int32_t>(std::min(*level, 9.0));
}

// The color among the layers of a background shorthand ("#fff url(a.png) no-repeat"): the
// words outside parentheses, one by one.
std::optional<Color> BackgroundShorthandColor(std::string_view value) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        const char c = i < value.size() ? value[i] : ' ';
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (depth > 0 || (c != ' ' && c != '\t' && c != ',' && c != '/')) continue;
        if (const auto color = ParseCssColor(value.substr(start, i - start))) return color;
        start = i + 1;
    }
    return std::nullopt;
}

void ApplyDeclaration(std::string_view name, std::string_view value, HtmlStyleChange& change) {
    const std::optional<Property> property = FindProperty(name);
    if (!property || EqualsIgnoringCase(value, "inherit")) return;
    switch (*property) {
        case Property::FontWeight:
            if (const auto bold = ParseFontWeight(value)) change.bold = bold;
            break;
        case Property::FontStyle:
            if (const auto italic = ParseFontStyle(value)) change.italic = italic;
            break;
        case Property::TextDecoration:
            ParseTextDecoration(value, change);
            break;
        case Property::Color:
            if (const auto color = ParseCssColor(value)) change.color = color;
            break;
        case Property::Background:
            if (const auto color = ParseCssColor(value)) change.background = color;
            break;
        case Property::BackgroundShorthand:
            if (const auto color = BackgroundShorthandColor(value)) change.background = color;
            break;
        case Property::FontSize:
            if (const auto size = ParseFontSize(value)) change.size = size;
            break;
        case Property::FontFamily:
            if (auto family = FirstFontFamily(value)) change.family = std::move(family);
            break;
        case Property::Font:
            ParseFontShorthand(value, change);
            break;
        case Property::Display:
            // Only "none" hides: a child cannot show what a hidden parent hides.
            if (EqualsIgnoringCase(TrimCss(value), "none")) change.hidden = true;
            break;
        case Property::WhiteSpace:
            value = TrimCss(value);
            change.preformatted = StartsWithIgnoringCase(value, "pre") && !EqualsIgnoringCase(value, "pre-line");
            break;
        case Property::TextAlign:
            if (const auto align = HtmlAlignmentNamed(value)) change.align = align;
            break;
        case Property::ListStyle:
            if (const auto look = HtmlListLookNamed(value)) change.listLook = look;
            break;
        case Property::WordList:
            if (const auto level = WordListLevel(value)) change.wordListLevel = level;
            break;
    }
}

}  // namespace

CharFormat DefaultHtmlFormat() {
    CharFormat format;
    format.family = "Times New Roman";
    format.heightTwips = static_cast<std::int32_t>(kMediumTwips);
    return format;
}

void HtmlStyleChange::merge(const HtmlStyleChange& later) {
    if (later.bold) bold = later.bold;
    if (later.italic) italic = later.italic;
    if (later.underline) underline = later.underline;
    if (later.strikeout) strikeout = later.strikeout;
    if (later.color) color = later.color;
    if (later.background) background = later.background;
    if (later.size) size = later.size;
    if (later.family) family = later.family;
    if (later.hidden) hidden = later.hidden;
    if (later.preformatted) preformatted = later.preformatted;
    if (later.align) align = later.align;
    if (later.listLook) listLook = later.listLook;
    if (later.wordListLevel) wordListLevel = later.wordListLevel;
    if (later.linkStyle) linkStyle = later.linkStyle;
}

HtmlStyleChange ParseStyleDeclarations(std::string_view declarations) {
    HtmlStyleChange change;
    ForEachPiece(declarations, [](char c) { return c == ';'; }, [&](std::string_view declaration) {
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) return;
        std::string_view value = TrimCss(declaration.substr(colon + 1));
        if (const std::size_t bang = value.rfind('!');
            bang != std::string_view::npos && EqualsIgnoringCase(TrimCss(value.substr(bang + 1)), "important")) {
            value = TrimCss(value.substr(0, bang));
        }
        ApplyDeclaration(TrimCss(declaration.substr(0, colon)), value, change);
    });
    return change;
}

std::optional<CssFontSize> ParseFontSizeAttribute(std::string_view value) {
    value = TrimCss(value);
    const bool relative = value.starts_with('+') || value.starts_with('-');
    std::string_view rest = value;
    const std::optional<double> number = TakeCssNumber(rest);
    if (!number) return std::nullopt;
    const double base = relative ? 3 : 0;
    const auto index = static_cast<int>(std::clamp(base + *number, 1.0, 7.0));
    return CssFontSize{kFontSizeAttributeTwips[static_cast<std::size_t>(index - 1)], false};
}

std::optional<std::string> FirstFontFamily(std::string_view list) {
    std::string_view first = TrimCss(list.substr(0, list.find(',')));
    if (first.size() >= 2 && (first.front() == '"' || first.front() == '\'') && first.back() == first.front()) {
        first = TrimCss(first.substr(1, first.size() - 2));
    }
    if (first.empty()) return std::nullopt;
    return std::string(first);
}

void ApplyStyleChange(const HtmlStyleChange& change, HtmlStyle& style) {
    CharFormat& format = style.format;
    if (change.bold) format.bold = *change.bold;
    if (change.italic) format.italic = *change.italic;
    if (change.underline) format.underline = *change.underline;
    if (change.strikeout) format.strikeout = *change.strikeout;
    if (change.color) {
        format.foreground = *change.color;
    }
    if (change.background) format.background = *change.background;
    if (change.size) {
        const double twips = change.size->relative ? format.heightTwips * change.size->value : change.size->value;
        format.heightTwips = static_cast<std::int32_t>(std::lround(std::clamp(twips, kMinTwips, kMaxTwips)));
    }
    if (change.family) format.family = *change.family;
    if (change.linkStyle) format.linkStyle = *change.linkStyle;
    if (change.hidden) style.hidden = *change.hidden;
    if (change.preformatted) style.preformatted = *change.preformatted;
}

}  // namespace tagwright
