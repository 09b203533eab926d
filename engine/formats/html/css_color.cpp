// SPDX-License-Identifier: MIT
#include "formats/html/css_color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "formats/html/css_text.h"

namespace tagwright {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rrggbb;
};

// The CSS named colors, sorted by name for a binary search.
constexpr std::array<NamedColor, 148> kNamedColors{{
    {"aliceblue", 0xf0f8ff}, {"antiquewhite", 0xfaebd7}, {"aqua", 0x00ffff}, {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff}, {"beige", 0xf5f5dc}, {"bisque", 0xffe4c4}, {"black", 0x000000},
    {"blanchedalmond", 0xffebcd}, {"blue", 0x0000ff}, {"blueviolet", 0x8a2be2}, {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887}, {"cadetblue", 0x5f9ea0}, {"chartreuse", 0x7fff00}, {"chocolate", 0xd2691e},
    {"coral", 0xff7f50}, {"cornflowerblue", 0x6495ed}, {"cornsilk", 0xfff8dc}, {"crimson", 0xdc143c},
    {"cyan", 0x00ffff}, {"darkblue", 0x00008b}, {"darkcyan", 0x008b8b}, {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9}, {"darkgreen", 0x006400}, {"darkgrey", 0xa9a9a9}, {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b}, {"darkolivegreen", 0x556b2f}, {"darkorange", 0xff8c00}, {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000}, {"darksalmon", 0xe9967a}, {"darkseagreen", 0x8fbc8f}, {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f}, {"darkslategrey", 0x2f4f4f}, {"darkturquoise", 0x00ced1}, {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493}, {"deepskyblue", 0x00bfff}, {"dimgray", 0x696969}, {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff}, {"firebrick", 0xb22222}, {"floralwhite", 0xfffaf0}, {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff}, {"gainsboro", 0xdcdcdc}, {"ghostwhite", 0xf8f8ff}, {"gold", 0xffd700},
    {"goldenrod", 0xdaa520}, {"gray", 0x808080}, {"green", 0x008000}, {"greenyellow", 0xadff2f},
    {"grey", 0x808080}, {"honeydew", 0xf0fff0}, {"hotpink", 0xff69b4}, {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082}, {"ivory", 0xfffff0}, {"khaki", 0xf0e68c}, {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5}, {"lawngreen", 0x7cfc00}, {"lemonchiffon", 0xfffacd}, {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080}, {"lightcyan", 0xe0ffff}, {"lightgoldenrodyellow", 0xfafad2}, {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90}, {"lightgrey", 0xd3d3d3}, {"lightpink", 0xffb6c1}, {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa}, {"lightskyblue", 0x87cefa}, {"lightslategray", 0x778899}, {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de}, {"lightyellow", 0xffffe0}, {"lime", 0x00ff00}, {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6}, {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd}, {"mediumorchid", 0xba55d3}, {"mediumpurple", 0x9370db}, {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee}, {"mediumspringgreen", 0x00fa9a}, {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585}, {"midnightblue", 0x191970}, {"mintcream", 0xf5fffa}, {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5}, {"navajowhite", 0xffdead}, {"navy", 0x000080}, {"oldlace", 0xfdf5e6},
    {"olive", 0x808000}, {"olivedrab", 0x6b8e23}, {"orange", 0xffa500}, {"orangered", 0xff4500},
    {"orchid", 0xda70d6}, {"palegoldenrod", 0xeee8aa}, {"palegreen", 0x98fb98}, {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093}, {"papayawhip", 0xffefd5}, {"peachpuff", 0xffdab9}, {"peru", 0xcd853f},
    {"pink", 0xffc0cb}, {"plum", 0xdda0dd}, {"powderblue", 0xb0e0e6}, {"purple", 0x800080},
    {"rebeccapurple", 0x663399}, {"red", 0xff0000}, {"rosybrown", 0xbc8f8f}, {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513}, {"salmon", 0xfa8072}, {"sandybrown", 0xf4a460}, {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee}, {"sienna", 0xa0522d}, {"silver", 0xc0c0c0}, {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd}, {"slategray", 0x708090}, {"slategrey", 0x708090}, {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f}, {"steelblue", 0x4682b4}, {"tan", 0xd2b48c}, {"teal", 0x008080},
    {"thistle", 0xd8bfd8}, {"tomato", 0xff6347}, {"turquoise", 0x40e0d0}, {"violet", 0xee82ee},
    {"wheat", 0xf5deb3}, {"white", 0xffffff}, {"whitesmoke", 0xf5f5f5}, {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
}};
static_assert(std::is_sorted(kNamedColors.begin(), kNamedColors.end(),
                             [](const NamedColor& a, const NamedColor& b) { return a.name < b.name; }));

Color FromRgb(double red, double green, double blue) {
    const auto channel = [](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0)));
    };
    return Color::Rgb(channel(red) | channel(green) << 8 | channel(blue) << 16);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Digits after "#": 3 or 4 (one per channel) or 6 or 8 (two per channel); the alpha digits,
// when present, must be opaque.
std::optional<Color> ParseHex(std::string_view digits) {
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) >= 0; })) return std::nullopt;
    const std::size_t perChannel = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * perChannel && digits.size() != 4 * perChannel) return std::nullopt;
    const auto channel = [&](std::size_t index) {
        const std::string_view part = digits.substr(index * perChannel, perChannel);
        return perChannel == 1 ? HexDigit(part[0]) * 17 : HexDigit(part[0]) * 16 + HexDigit(part[1]);
    };
    if (digits.size() == 4 * perChannel && channel(3) != 255) return std::nullopt;
    return FromRgb(channel(0), channel(1), channel(2));
}

// The arguments of rgb(), hsl() and their alpha forms: three components separated by commas
// or blanks, then an optional alpha after "," or "/". Percentages are kept as such.
struct Component {
    double value;
    bool percent;
};
std::optional<std::array<Component, 3>> ParseArguments(std::string_view arguments) {
    std::array<Component, 4> parts{};
    std::size_t count = 0;
    arguments = TrimCss(arguments);
    while (!arguments.empty()) {
        if (count == parts.size()) return std::nullopt;
        const std::optional<double> number = TakeCssNumber(arguments);
        if (!number) return std::nullopt;
        Component part{*number, false};
        if (arguments.starts_with('%')) {
            part.percent = true;
            arguments.remove_prefix(1);
        } else if (StartsWithIgnoringCase(arguments, "deg")) {
            arguments.remove_prefix(3);
        }
        parts[count++] = part;
        arguments = TrimCss(arguments);
        if (arguments.starts_with(',') || arguments.starts_with('/')) arguments = TrimCss(arguments.substr(1));
    }
    if (count < 3) return std::nullopt;
    if (count == 4 && parts[3].value != (parts[3].percent ? 100.0 : 1.0)) return std::nullopt;
    return std::array<Component, 3>{parts[0], parts[1], parts[2]};
}

std::optional<Color> ParseRgb(std::string_view arguments) {
    const auto parts = ParseArguments(arguments);
    if (!parts) return std::nullopt;
    const auto channel = [](Component c) { return c.percent ? c.value * 255.0 / 100.0 : c.value; };
    return FromRgb(channel((*parts)[0]), channel((*parts)[1]), channel((*parts)[2]));
}

std::optional<Color> ParseHsl(std::string_view arguments) {
    const auto parts = ParseArguments(arguments);
    if (!parts) return std::nullopt;
    const double hue = std::fmod(std::fmod((*parts)[0].value, 360.0) + 360.0, 360.0) / 360.0;
    const double saturation = std::clamp((*parts)[1].value / 100.0, 0.0, 1.0);
    const double lightness = std::clamp((*parts)[2].value / 100.0, 0.0, 1.0);
    const double high = lightness <= 0.5 ? lightness * (saturation + 1) : lightness + saturation - lightness * saturation;
    const double low = lightness * 2 - high;
    const auto hueToChannel = [&](double h) {
        if (h < 0) h += 1;
        if (h > 1) h -= 1;
        if (h * 6 < 1) return low + (high - low) * h * 6;
        if (h * 2 < 1) return high;
        if (h * 3 < 2) return low + (high - low) * (2.0 / 3 - h) * 6;
        return low;
    };
    return FromRgb(hueToChannel(hue + 1.0 / 3) * 255, hueToChannel(hue) * 255, hueToChannel(hue - 1.0 / 3) * 255);
}

// "name(arguments)" with the name matched without case; empty when `value` is not that call.
std::optional<std::string_view> CallArguments(std::string_view value, std::string_view name) {
    if (!StartsWithIgnoringCase(value, name)) return std::nullopt;
    std::string_view rest = TrimCss(value.substr(name.size()));
    if (!rest.starts_with('(') || !rest.ends_with(')')) return std::nullopt;
    return rest.substr(1, rest.size() - 2);
}

}  // namespace

std::optional<Color> ParseCssColor(std::string_view value) {
    value = TrimCss(value);
    if (value.starts_with('#')) return ParseHex(value.substr(1));
    for (const std::string_view name : {"rgba", "rgb"}) {
        if (const auto arguments = CallArguments(value, name)) return ParseRgb(*arguments);
    }
    for (const std::string_view name : {"hsla", "hsl"}) {
        if (const auto arguments = CallArguments(value, name)) return ParseHsl(*arguments);
    }
    const std::string name = LowerCopy(value);
    if (name == "windowtext") return Color::Automatic();
    const auto found = std::lower_bound(kNamedColors.begin(), kNamedColors.end(), name,
                                        [](const NamedColor& color, const std::string& n) { return color.name < n; });
    if (found == kNamedColors.end() || found->name != name) return std::nullopt;
    const std::uint32_t rrggbb = found->rrggbb;
    return Color::Rgb((rrggbb >> 16) | (rrggbb & 0x00FF00u) | (rrggbb & 0xFFu) << 16);
}

std::optional<Color> ParseHtmlColorAttribute(std::string_view value) {
    value = TrimCss(value);
    if (value.size() == 6) {
        if (auto color = ParseHex(value)) return color;
    }
    return ParseCssColor(value);
}

}  // namespace tagwright
