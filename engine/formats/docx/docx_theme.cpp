// SPDX-License-Identifier: MIT
#include "formats/docx/docx_theme.h"

#include <algorithm>
#include <cmath>

#include "formats/docx/docx_namespaces.h"
#include "formats/reading/xml_part.h"

namespace tagwright::docx {
namespace {

constexpr std::array<std::string_view, 12> kSchemeSlots = {
    "dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::uint32_t> ParseHexColor(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    std::uint32_t rgb = 0;
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        rgb |= static_cast<std::uint32_t>(high * 16 + low) << (8 * i);
    }
    return rgb;
}

class ThemeHandler : public XmlHandler {
public:
    explicit ThemeHandler(Theme& theme) : theme_(theme) {}

    void startElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (name.ns != A) return;
        const auto slot = std::find(kSchemeSlots.begin(), kSchemeSlots.end(), name.local);
        if (slot != kSchemeSlots.end()) {
            slot_ = static_cast<int>(slot - kSchemeSlots.begin());
        } else if (slot_ >= 0 && (name.local == "srgbClr" || name.local == "sysClr")) {
            const auto value = attributes.get(kOtherNamespace, name.local == "srgbClr" ? "val" : "lastClr");
            if (value) theme_.colors_[static_cast<std::size_t>(slot_)] = ParseHexColor(*value);
            slot_ = -1;
        } else if (name.local == "majorFont" || name.local == "minorFont") {
            fontBase_ = name.local == "majorFont" ? 0 : 3;
        } else if (fontBase_ >= 0 && (name.local == "latin" || name.local == "ea" || name.local == "cs")) {
            const int offset = name.local == "latin" ? 0 : name.local == "ea" ? 1 : 2;
            theme_.fonts_[static_cast<std::size_t>(fontBase_ + offset)] =
                std::string(attributes.get(kOtherNamespace, "typeface").value_or(""));
        }
    }
    void endElement(const XmlName& name) override {
        if (name.ns == A && (name.local == "majorFont" || name.local == "minorFont")) fontBase_ = -1;
    }
    void characters(std::string_view) override {}

private:
    Theme& theme_;
    int slot_ = -1;
    int fontBase_ = -1;
};

void Theme::read(const ZipArchive& archive) {
    ThemeHandler handler(*this);
    ParseXmlMember(archive, "word/theme/theme1.xml", Namespaces(), handler);
}

std::optional<std::uint32_t> Theme::color(std::string_view themeColor) const {
    static constexpr std::pair<std::string_view, int> kNames[] = {
        {"dark1", 0}, {"light1", 1}, {"dark2", 2}, {"light2", 3}, {"text1", 0}, {"background1", 1},
        {"text2", 2}, {"background2", 3}, {"accent1", 4}, {"accent2", 5}, {"accent3", 6}, {"accent4", 7},
        {"accent5", 8}, {"accent6", 9}, {"hyperlink", 10}, {"followedHyperlink", 11},
    };
    for (const auto& [name, slot] : kNames) {
        if (name == themeColor) return colors_[static_cast<std::size_t>(slot)];
    }
    return std::nullopt;
}

std::string Theme::font(std::string_view themeFont) const {
    const bool major = themeFont.starts_with("major");
    if (!major && !themeFont.starts_with("minor")) return {};
    const std::string_view script = themeFont.substr(5);
    const int offset = script == "EastAsia" ? 1 : script == "Bidi" ? 2 : 0;
    return fonts_[static_cast<std::size_t>((major ? 0 : 3) + offset)];
}

std::uint32_t ApplyTintShade(std::uint32_t rgb, std::optional<int> tint, std::optional<int> shade) {
    if (!tint && !shade) return rgb;
    double channel[3];
    for (int i = 0; i < 3; ++i) channel[i] = ((rgb >> (8 * i)) & 0xFF) / 255.0;
    const double high = std::max({channel[0], channel[1], channel[2]});
    const double low = std::min({channel[0], channel[1], channel[2]});
    double lightness = (high + low) / 2;
    const double chroma = high - low;
    double hue = 0;
    if (chroma > 0) {
        if (high == channel[0]) {
            hue = std::fmod((channel[1] - channel[2]) / chroma + 6, 6.0);
        } else if (high == channel[1]) {
            hue = (channel[2] - channel[0]) / chroma + 2;
        } else {
            hue = (channel[0] - channel[1]) / chroma + 4;
        }
    }
    const double saturation = chroma == 0 ? 0 : chroma / (1 - std::fabs(2 * lightness - 1));
    if (shade) lightness *= *shade / 255.0;
    if (tint) lightness = lightness * (*tint / 255.0) + (1 - *tint / 255.0);
    lightness = std::clamp(lightness, 0.0, 1.0);
    const double c = (1 - std::fabs(2 * lightness - 1)) * saturation;
    const double x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    const double m = lightness - c / 2;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    // Truncated, not rounded: Word writes accent1 (4F81BD) darker 25% as 365F91.
    const auto byte = [m](double v) { return static_cast<std::uint32_t>(std::clamp(v + m, 0.0, 1.0) * 255); };
    return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

}  // namespace tagwright::docx
