// SPDX-License-Identifier: MIT
#include "formats/docx/docx_run_props.h"

#include <algorithm>

#include "formats/docx/docx_namespaces.h"
#include "formats/docx/docx_theme.h"
#include "model/highlight_colors.h"

namespace tagwright::docx {
namespace {

// Sizes word processors offer: 1 to 1638 points.
constexpr std::int32_t kMinHalfPoints = 2;
constexpr std::int32_t kMaxHalfPoints = 3276;

std::optional<std::int32_t> HalfPoints(const XmlAttributes& attributes) {
    const auto value = attributes.getInt(W, "val");
    if (!value) return std::nullopt;
    return std::clamp<std::int32_t>(*value, kMinHalfPoints, kMaxHalfPoints);
}

bool CloseColors(std::uint32_t a, std::uint32_t b) {
    for (const int shift : {0, 8, 16}) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference < -1 || difference > 1) return false;
    }
    return true;
}

template <typename T>
void OverlayField(std::optional<T>& under, const std::optional<T>& over) {
    if (over) under = over;
}

std::optional<Color> ReadHexOrAuto(std::optional<std::string_view> value) {
    if (!value) return std::nullopt;
    if (*value == "auto") return Color::Automatic();
    if (const auto rgb = ParseHexColor(*value)) return Color::Rgb(*rgb);
    return std::nullopt;
}

std::optional<Color> ReadColor(const XmlAttributes& attributes, const Theme& theme) {
    const auto value = attributes.get(W, "val");
    if (const auto themeColor = attributes.get(W, "themeColor")) {
        if (const auto rgb = theme.color(*themeColor)) {
            const std::uint32_t themed = ApplyTintShade(*rgb, attributes.getInt(W, "themeTint", 16),
                                                        attributes.getInt(W, "themeShade", 16));
            // Word also writes the color it computed; where that is the theme's up to rounding,
            // its exact value is kept.
            const auto written = value ? ParseHexColor(*value) : std::nullopt;
            return Color::Rgb(written && CloseColors(*written, themed) ? *written : themed);
        }
    }
    return ReadHexOrAuto(value);
}

void ReadFonts(const XmlAttributes& attributes, const Theme& theme, RunProps& props) {
    const auto font = [&](std::string_view direct, std::string_view themed, std::optional<std::string>& into) {
        if (const auto name = attributes.get(W, themed)) {
            std::string family = theme.font(*name);
            if (!family.empty()) {
                into = std::move(family);
                return;
            }
        }
        if (const auto name = attributes.get(W, direct)) into = std::string(*name);
    };
    font("ascii", "asciiTheme", props.latinFont);
    font("eastAsia", "eastAsiaTheme", props.eastAsianFont);
    font("cs", "cstheme", props.complexFont);
}

}  // namespace

std::optional<Color> ReadShading(const XmlAttributes& attributes) {
    if (attributes.get(W, "val") == "solid") {
        if (const auto color = ReadHexOrAuto(attributes.get(W, "color")); color && !color->automatic) return color;
    }
    return ReadHexOrAuto(attributes.get(W, "fill"));
}

bool IsOnValue(std::string_view value) { return value == "1" || value == "true" || value == "on"; }

Toggle OnOff(const XmlAttributes& attributes) {
    const auto value = attributes.get(W, "val");
    return !value || IsOnValue(*value) ? Toggle::On : Toggle::Off;
}

void RunProps::overlay(const RunProps& over) {
    bold = Overlay(bold, over.bold);
    boldComplex = Overlay(boldComplex, over.boldComplex);
    italic = Overlay(italic, over.italic);
    italicComplex = Overlay(italicComplex, over.italicComplex);
    strike = Overlay(strike, over.strike);
    doubleStrike = Overlay(doubleStrike, over.doubleStrike);
    hidden = Overlay(hidden, over.hidden);
    OverlayField(halfPoints, over.halfPoints);
    OverlayField(halfPointsComplex, over.halfPointsComplex);
    OverlayField(color, over.color);
    OverlayField(highlight, over.highlight);
    OverlayField(shading, over.shading);
    OverlayField(paragraphShading, over.paragraphShading);
    OverlayField(underline, over.underline);
    OverlayField(latinFont, over.latinFont);
    OverlayField(eastAsianFont, over.eastAsianFont);
    OverlayField(complexFont, over.complexFont);
    OverlayField(complexScript, over.complexScript);
    OverlayField(rightToLeft, over.rightToLeft);
    if (!over.characterStyle.empty()) characterStyle = over.characterStyle;
}

void ReadRunProperty(const XmlName& name, const XmlAttributes& attributes, const Theme& theme, RunProps& props) {
    if (name.ns != W) return;
    const std::string_view local = name.local;
    if (local == "b") {
        props.bold = OnOff(attributes);
    } else if (local == "bCs") {
        props.boldComplex = OnOff(attributes);
    } else if (local == "i") {
        props.italic = OnOff(attributes);
    } else if (local == "iCs") {
        props.italicComplex = OnOff(attributes);
    } else if (local == "strike") {
        props.strike = OnOff(attributes);
    } else if (local == "dstrike") {
        props.doubleStrike = OnOff(attributes);
    } else if (local == "vanish") {
        props.hidden = OnOff(attributes);
    } else if (local == "sz") {
        OverlayField(props.halfPoints, HalfPoints(attributes));
    } else if (local == "szCs") {
        OverlayField(props.halfPointsComplex, HalfPoints(attributes));
    } else if (local == "color") {
        OverlayField(props.color, ReadColor(attributes, theme));
    } else if (local == "highlight") {
        props.highlight = NamedHighlight(attributes.get(W, "val").value_or("")).value_or(Color::Automatic());
    } else if (local == "shd") {
        OverlayField(props.shading, ReadShading(attributes));
    } else if (local == "u") {
        const auto value = attributes.get(W, "val");
        props.underline = !(value && (*value == "none" || *value == "0" || *value == "false"));
    } else if (local == "rFonts") {
        ReadFonts(attributes, theme, props);
    } else if (local == "cs") {
        props.complexScript = OnOff(attributes) == Toggle::On;
    } else if (local == "rtl") {
        props.rightToLeft = OnOff(attributes) == Toggle::On;
    } else if (local == "del" || local == "moveFrom") {
        props.deleted = true;
    } else if (local == "rStyle") {
        props.characterStyle = std::string(attributes.get(W, "val").value_or(""));
    }
}

}  // namespace tagwright::docx
