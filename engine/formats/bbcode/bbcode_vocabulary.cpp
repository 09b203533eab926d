// SPDX-License-Identifier: MIT
#include "formats/bbcode/bbcode_vocabulary.h"

#include <algorithm>

#include "rules/size_notation.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// "rrggbb" as a color value 0x00BBGGRR.
std::optional<TColor> HexColor(std::u16string_view digits) {
    if (digits.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t rgb = 0;
    for (const char16_t unit : digits) {
        const int value = unit >= u'0' && unit <= u'9'   ? unit - u'0'
                          : unit >= u'a' && unit <= u'f' ? unit - u'a' + 10
                          : unit >= u'A' && unit <= u'F' ? unit - u'A' + 10
                                                         : -1;
        if (value < 0) {
            return std::nullopt;
        }
        rgb = rgb << 4 | static_cast<std::uint32_t>(value);
    }
    return static_cast<TColor>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
}

// A header cell reads back as a cell: a document's table cells are all of one kind.
StructureTag TablePartTag(TablePart part) {
    switch (part) {
    case TablePart::Table: return StructureTag::Table;
    case TablePart::Row: return StructureTag::Row;
    case TablePart::Header:
    case TablePart::Cell: break;
    }
    return StructureTag::Cell;
}

// What a structure rule's tag means, from its kind and value; nothing for a kind that writes
// no fixed tag of its own (links to any target and fonts read back through their field,
// #FontMap writes none).
std::optional<TagEffect> StructureEffect(const TTextToFind& rule) {
    TagEffect effect;
    switch (rule.Kind) {
    case RuleKind::Link:
        if (rule.Link != LinkTarget::Self) return std::nullopt;
        effect.structure = StructureTag::SelfLink;
        break;
    case RuleKind::Align:
        effect.structure = StructureTag::Align;
        effect.block.align = rule.Align;
        break;
    case RuleKind::Heading:
        effect.structure = StructureTag::Heading;
        effect.block.heading = rule.Level;
        break;
    case RuleKind::List:
        effect.structure = StructureTag::List;
        effect.block.list.kind = rule.List.kind;
        effect.block.list.style = rule.List.numbers;
        break;
    case RuleKind::ListItem: effect.structure = rule.Item == ItemForm::Open ? StructureTag::OpenItem : StructureTag::ClosedItem; break;
    case RuleKind::Table: effect.structure = TablePartTag(rule.Part); break;
    case RuleKind::Quote:
        effect.structure = StructureTag::Quote;
        effect.block.quotes.emplace_back();
        break;
    case RuleKind::Code:
        effect.structure = StructureTag::Code;
        effect.block.code.code = true;
        break;
    default: return std::nullopt;
    }
    return effect;
}

}  // namespace

BBCodeVocabulary::BBCodeVocabulary(const TTextsToFind& rules, std::int32_t baseSizePoints)
    : escape_(Utf8ToUtf16(rules.options.escape)) {
    for (const TTextToFind& rule : rules) {
        TagEffect effect;
        switch (rule.Kind) {
        case RuleKind::Format:
        case RuleKind::Style:
            if (rule.Style == kUnknownFormatStyle) continue;
            effect.styles = rule.Style;
            break;
        case RuleKind::Color: effect.color = rule.Color; break;
        case RuleKind::Size: effect.heightTwips = rule.Size * 20; break;
        case RuleKind::AnySize:
            if (rule.Template.hasFields()) {
                addSizeTemplate(rule.Template, rule.BodySize ? baseSizePoints : rule.Size);
                continue;
            }
            break;
        case RuleKind::AnyColor:
            if (rule.Template.hasFields()) {
                addColorTemplate(rule.Template);
                continue;
            }
            break;
        // The forum's background is not read back: its tags pair, and the text keeps none.
        case RuleKind::AnyBackground: break;
        default:
            addStructureRule(rule);
            continue;
        }
        // A template without fields gives no color or size to read back, but it still pairs.
        fixed_.try_emplace(Utf8ToUtf16(rule.TagName), effect);
    }
}

// Every size a rule can write it for, from 1 point up, with each tag text read back as a size it
// stands for: the middle of the sizes that give it, or the step next to the rest of the scale
// where a clamp gives the text to every size beyond.
void BBCodeVocabulary::addSizeTemplate(const TagTemplate& tagTemplate, std::int32_t basePoints) {
    const std::int32_t largest = NotationRange(SizeNotation::Points).high;
    std::int32_t low = 1;
    std::string text = tagTemplate.expandSize(low, basePoints);
    for (std::int32_t points = 2; points <= largest + 1; ++points) {
        std::string next = points <= largest ? tagTemplate.expandSize(points, basePoints) : std::string();
        if (next == text) {
            continue;
        }
        const std::int32_t high = points - 1;
        const std::int32_t meant = low == 1 ? high : high == largest ? low : (low + high + 1) / 2;
        fixed_.try_emplace(Utf8ToUtf16(text), TagEffect{.heightTwips = meant * 20});
        low = points;
        text = std::move(next);
    }
}

// The text around the color is what black and white have in common. What differs is the six
// digits of the one field; a template of several color fields is not read back.
void BBCodeVocabulary::addColorTemplate(const TagTemplate& tagTemplate) {
    const std::u16string black = Utf8ToUtf16(tagTemplate.expandColor(0x000000));
    const std::u16string white = Utf8ToUtf16(tagTemplate.expandColor(0xFFFFFF));
    const std::size_t prefix = static_cast<std::size_t>(std::mismatch(black.begin(), black.end(), white.begin()).first - black.begin());
    const std::size_t suffix = static_cast<std::size_t>(
        std::mismatch(black.rbegin(), black.rend() - static_cast<std::ptrdiff_t>(prefix), white.rbegin()).first - black.rbegin());
    if (black.size() == prefix + 6 + suffix) {
        colors_.push_back({black.substr(0, prefix), black.substr(black.size() - suffix)});
    }
}

// Links, fonts, and quotations and code that name their author or language, read back through
// the text around their one field; a template without it reads as nothing. Every other
// structure tag is its fixed text.
void BBCodeVocabulary::addStructureRule(const TTextToFind& rule) {
    if (rule.Kind == RuleKind::Link && rule.Link == LinkTarget::Any) {
        addFieldTemplate(rule.TagName, "{url}", StructureTag::Link);
    } else if (rule.Kind == RuleKind::Font) {
        addFieldTemplate(rule.TagName, "{font}", StructureTag::None);
    } else if (rule.Kind == RuleKind::Quote && rule.Naming == BlockNaming::Named) {
        addFieldTemplate(rule.TagName, "{author}", StructureTag::Quote);
    } else if (rule.Kind == RuleKind::Code && rule.Naming == BlockNaming::Named) {
        addFieldTemplate(rule.TagName, "{language}", StructureTag::Code);
    } else if (const std::optional<TagEffect> effect = StructureEffect(rule)) {
        fixed_.try_emplace(Utf8ToUtf16(rule.TagName), *effect);
    }
}

void BBCodeVocabulary::addFieldTemplate(const std::string& tag, std::string_view field, StructureTag structure) {
    const std::size_t at = tag.find(field);
    if (at != std::string::npos) {
        fields_.push_back({Utf8ToUtf16(tag.substr(0, at)), Utf8ToUtf16(tag.substr(at + field.size())), structure});
    }
}

std::optional<TagEffect> BBCodeVocabulary::opening(std::u16string_view text) const {
    if (const auto fixed = fixed_.find(text); fixed != fixed_.end()) {
        return fixed->second;
    }
    if (std::optional<TagEffect> color = colorOpening(text)) {
        return color;
    }
    return fieldOpening(text);
}

std::optional<TagEffect> BBCodeVocabulary::fieldOpening(std::u16string_view text) const {
    for (const FieldTemplate& field : fields_) {
        if (text.size() > field.prefix.size() + field.suffix.size() && text.starts_with(field.prefix) && text.ends_with(field.suffix)) {
            const std::string value =
                Utf16ToUtf8(text.substr(field.prefix.size(), text.size() - field.prefix.size() - field.suffix.size()));
            TagEffect effect{.structure = field.structure};
            switch (field.structure) {
            case StructureTag::Link: effect.link = value; break;
            case StructureTag::Quote: effect.block.quotes.push_back(Quotation{.id = 0, .author = value}); break;
            case StructureTag::Code: effect.block.code = CodeBlock{.code = true, .id = 0, .language = value}; break;
            default: effect.family = value; break;
            }
            return effect;
        }
    }
    return std::nullopt;
}

std::optional<TagEffect> BBCodeVocabulary::colorOpening(std::u16string_view text) const {
    for (const ColorTemplate& color : colors_) {
        if (text.size() == color.prefix.size() + 6 + color.suffix.size() && text.starts_with(color.prefix) &&
            text.ends_with(color.suffix)) {
            if (const std::optional<TColor> value = HexColor(text.substr(color.prefix.size(), 6))) {
                return TagEffect{.color = value};
            }
        }
    }
    return std::nullopt;
}

}  // namespace tagwright
