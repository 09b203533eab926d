// SPDX-License-Identifier: MIT
#include "formats/odt/odt_styles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "formats/odt/odt_namespaces.h"
#include "text/decimal_number.h"

namespace tagwright::odt {
namespace {

constexpr int kMaxChain = 64;
constexpr double kMinTwips = 20;
constexpr double kMaxTwips = 1638 * 20;

std::optional<double> Number(std::string_view text, std::string_view& unit) {
    double value = 0;
    const auto [end, error] = FromCharsDecimal(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    unit = text.substr(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A length of `value` in `unit` as twips; nullopt for a unit that is none of ODF's.
std::optional<double> Twips(double value, std::string_view unit) {
    if (unit.empty()) return value * 20;  // hand-written files omit "pt"
    static constexpr std::pair<std::string_view, double> kTwipsPer[] = {
        {"pt", 20}, {"pc", 240}, {"in", 1440}, {"cm", 1440 / 2.54}, {"mm", 144 / 2.54}, {"px", 15},
    };
    for (const auto& [name, twips] : kTwipsPer) {
        if (unit == name) return value * twips;
    }
    return std::nullopt;
}

std::optional<TextProps::Size> ParseSize(std::string_view text) {
    std::string_view unit;
    const auto value = Number(text, unit);
    if (!value || *value <= 0) return std::nullopt;
    if (unit == "%") return TextProps::Size{true, *value};
    if (const auto twips = Twips(*value, unit)) return TextProps::Size{false, *twips};
    return std::nullopt;
}

std::optional<bool> Weight(std::string_view text) {
    if (text == "bold") return true;
    if (text == "normal") return false;
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) return value >= 600;
    return std::nullopt;
}

std::optional<bool> Posture(std::string_view text) {
    if (text == "italic" || text == "oblique") return true;
    if (text == "normal") return false;
    return std::nullopt;
}

// A line style LibreOffice draws; other values (misspelt ones too) draw no line.
bool DrawnLineStyle(std::string_view style) {
    static constexpr std::string_view kStyles[] = {"solid", "dotted", "dash", "long-dash", "dot-dash",
                                                   "dot-dot-dash", "wave"};
    return std::find(std::begin(kStyles), std::end(kStyles), style) != std::end(kStyles);
}

std::optional<std::uint32_t> HashColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    if (std::from_chars(text.data() + 1, text.data() + 7, value, 16).ec != std::errc()) return std::nullopt;
    return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
}

// None for "transparent", which shows what is behind: the paragraph's or the cell's area.
std::optional<Color> BackgroundColor(const XmlAttributes& attributes) {
    const auto value = attributes.get(Fo, "background-color");
    if (!value) return std::nullopt;
    if (const auto rgb = HashColor(*value)) return Color::Rgb(*rgb);
    return std::nullopt;
}

std::string Unquoted(std::string_view family) {
    const std::size_t comma = family.find(',');
    family = family.substr(0, comma);
    if (family.size() >= 2 && (family.front() == '\'' || family.front() == '"') && family.back() == family.front()) {
        family = family.substr(1, family.size() - 2);
    }
    return std::string(family);
}

}  // namespace

void TextProps::applyTo(ScriptFormats& formats) const {
    for (std::size_t script = 0; script < 3; ++script) {
        ScriptFormats::Face& face = formats.faces[script];
        if (bold[script]) face.bold = *bold[script];
        if (italic[script]) face.italic = *italic[script];
        if (family[script]) face.family = *family[script];
        if (size[script]) {
            const double twips = size[script]->percent ? face.heightTwips * size[script]->value / 100 : size[script]->value;
            // Kept to half points, the step word processors offer.
            face.heightTwips = static_cast<std::int32_t>(std::lround(std::clamp(twips, kMinTwips, kMaxTwips) / 10)) * 10;
        }
    }
    if (underline) formats.underline = *underline;
    if (strikeout) formats.strikeout = *strikeout;
    if (hidden) formats.hidden = *hidden;
    if (color) formats.foreground = *color;
    if (areaBackground) formats.background = *areaBackground;
    if (background) formats.background = *background;
}

std::string Styles::Key(std::string_view family, std::string_view name) {
    std::string key(family);
    key += '\n';
    key += name;
    return key;
}

TextProps& Styles::define(std::string_view family, std::string_view name, std::string_view parent, bool linkLook) {
    Entry& style = styles_[Key(family, name)];
    style = Entry{};
    style.parent = std::string(parent);
    style.linkLook = linkLook;
    return style.props;
}

void Styles::declareFont(std::string_view name, std::string_view family) {
    fonts_[std::string(name)] = Unquoted(family);
}

void Styles::readTextProperties(const XmlAttributes& attributes, TextProps& props) const {
    static constexpr std::string_view kSuffix[] = {"", "-asian", "-complex"};
    for (std::size_t script = 0; script < 3; ++script) {
        const std::string suffix(kSuffix[script]);
        const int ns = script == 0 ? Fo : Style;
        if (const auto value = attributes.get(ns, "font-weight" + suffix)) props.bold[script] = Weight(*value);
        if (const auto value = attributes.get(ns, "font-style" + suffix)) props.italic[script] = Posture(*value);
        if (const auto value = attributes.get(ns, "font-size" + suffix)) {
            if (const auto size = ParseSize(*value)) props.size[script] = size;
        }
        if (const auto value = attributes.get(Style, "font-name" + suffix)) {
            const auto font = fonts_.find(std::string(*value));
            props.family[script] = font != fonts_.end() ? font->second : std::string(*value);
        } else if (const auto family = attributes.get(ns, "font-family" + suffix)) {
            props.family[script] = Unquoted(*family);
        }
    }
    const auto line = [&](std::string_view kind, std::optional<bool>& into) {
        const auto type = attributes.get(Style, "text-" + std::string(kind) + "-type");
        const auto style = attributes.get(Style, "text-" + std::string(kind) + "-style");
        if (type && *type == "none") {
            into = false;
        } else if (style) {
            into = DrawnLineStyle(*style);
        } else if (type) {
            into = true;
        }
    };
    line("underline", props.underline);
    line("line-through", props.strikeout);
    if (const auto display = attributes.get(Text, "display")) props.hidden = *display == "none";
    const auto window = attributes.get(Style, "use-window-font-color");
    if (window && *window == "true") {
        props.color = Color::Automatic();
    } else if (const auto color = attributes.get(Fo, "color")) {
        if (const auto rgb = HashColor(*color)) props.color = Color::Rgb(*rgb);
    }
    if (const auto color = BackgroundColor(attributes)) props.background = color;
}

void Styles::readAreaProperties(const XmlAttributes& attributes, TextProps& props) {
    if (const auto color = BackgroundColor(attributes)) props.areaBackground = color;
}

ScriptFormats Styles::paragraphBase() const {
    ScriptFormats base;
    const auto defaults = defaults_.find("paragraph");
    if (defaults != defaults_.end()) defaults->second.applyTo(base);
    return base;
}

ScriptFormats Styles::apply(std::string_view family, std::string_view name, ScriptFormats base) const {
    std::vector<const Entry*> chain;
    std::string current(name);
    while (!current.empty() && chain.size() < kMaxChain) {
        const auto style = styles_.find(Key(family, current));
        if (style == styles_.end()) break;
        chain.push_back(&style->second);
        current = style->second.parent;
    }
    const auto setsLook = [](const Entry* style) { return style->props.color || style->props.underline; };
    const auto linkLook = std::find_if(chain.begin(), chain.end(), [](const Entry* style) { return style->linkLook; });
    if (std::any_of(linkLook, chain.end(), setsLook)) {
        base.linkStyle = std::none_of(chain.begin(), linkLook, setsLook);
    } else if (std::any_of(chain.begin(), chain.end(), setsLook)) {
        base.linkStyle = false;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->props.applyTo(base);
    return base;
}

void Styles::setAlignment(std::string_view paragraphStyle, Alignment align) {
    styles_[Key("paragraph", paragraphStyle)].align = align;
}

void Styles::setOutlineLevel(std::string_view paragraphStyle, int level) {
    styles_[Key("paragraph", paragraphStyle)].outlineLevel = level;
}

template <typename Field>
Field Styles::firstInChain(std::string_view paragraphStyle, Field Entry::*field) const {
    std::string current(paragraphStyle);
    for (std::size_t hops = 0; !current.empty() && hops < kMaxChain; ++hops) {
        const auto style = styles_.find(Key("paragraph", current));
        if (style == styles_.end()) break;
        if (style->second.*field) return style->second.*field;
        current = style->second.parent;
    }
    return std::nullopt;
}

std::optional<Alignment> Styles::alignment(std::string_view paragraphStyle) const {
    return firstInChain(paragraphStyle, &Entry::align);
}

std::optional<int> Styles::outlineLevel(std::string_view paragraphStyle) const {
    return firstInChain(paragraphStyle, &Entry::outlineLevel);
}

void Styles::readSpacing(const XmlAttributes& paragraphProperties, std::string_view paragraphStyle) {
    Entry& entry = paragraphStyle.empty() ? paragraphDefaults_ : styles_[Key("paragraph", paragraphStyle)];
    const auto margin = [&](std::string_view name, std::optional<std::int32_t>& field) {
        std::string_view unit;
        const auto value = Number(paragraphProperties.get(Fo, name).value_or(""), unit);
        const auto twips = value ? Twips(*value, unit) : std::nullopt;
        if (twips) field = static_cast<std::int32_t>(std::lround(std::clamp(*twips, 0.0, 31680.0)));
    };
    margin("margin-top", entry.spaceBefore);
    margin("margin-bottom", entry.spaceAfter);
}

std::pair<std::int32_t, std::int32_t> Styles::spacing(std::string_view paragraphStyle) const {
    const auto before = firstInChain(paragraphStyle, &Entry::spaceBefore);
    const auto after = firstInChain(paragraphStyle, &Entry::spaceAfter);
    return {before.value_or(paragraphDefaults_.spaceBefore.value_or(0)), after.value_or(paragraphDefaults_.spaceAfter.value_or(0))};
}

void Styles::setKind(std::string_view paragraphStyle, ParagraphStyleKind kind) {
    styles_[Key("paragraph", paragraphStyle)].kind = kind;
}

std::optional<ParagraphStyleKind> Styles::kind(std::string_view paragraphStyle) const {
    return firstInChain(paragraphStyle, &Entry::kind);
}

std::optional<Alignment> ParseTextAlign(std::string_view align) {
    if (align == "center") return Alignment::Center;
    if (align == "end" || align == "right") return Alignment::Right;
    if (align == "justify") return Alignment::Justify;
    if (align == "start" || align == "left") return Alignment::Left;
    return std::nullopt;
}

const Styles::ListStyle* Styles::list(std::string_view name) const {
    const auto it = lists_.find(std::string(name));
    return it == lists_.end() ? nullptr : &it->second;
}

}  // namespace tagwright::odt
