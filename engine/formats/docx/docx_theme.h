// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/archive/zip_archive.h"
#include "formats/xml/xml_events.h"

namespace tagwright::docx {

// word/theme/theme1.xml: the color scheme that w:themeColor names, and the major and minor
// fonts that w:asciiTheme and its kin name.
class Theme {
public:
    void read(const ZipArchive& archive);

    // 0x00BBGGRR of a w:themeColor value ("accent1", "text1"...), nullopt when unknown.
    std::optional<std::uint32_t> color(std::string_view themeColor) const;
    // The family a w:asciiTheme value names ("minorHAnsi", "majorEastAsia"...), or empty.
    std::string font(std::string_view themeFont) const;

private:
    friend class ThemeHandler;
    // dk1 lt1 dk2 lt2 accent1-6 hlink folHlink
    std::array<std::optional<std::uint32_t>, 12> colors_;
    // major latin, ea, cs; minor latin, ea, cs
    std::array<std::string, 6> fonts_;
};

// A theme color with w:themeTint or w:themeShade applied (hexadecimal bytes), as Word does:
// on the luminance of the color in HSL.
std::uint32_t ApplyTintShade(std::uint32_t rgb, std::optional<int> tint, std::optional<int> shade);

// "RRGGBB" as 0x00BBGGRR; nullopt when not six hexadecimal digits.
std::optional<std::uint32_t> ParseHexColor(std::string_view text);

}  // namespace tagwright::docx
