// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_document_tables.h"

#include <algorithm>

namespace tagwright::rtf {

int DocumentTables::codePageOf(std::int32_t font) const {
    const Font* entry = fonts.find(resolvedFont(font));
    if (entry == nullptr) return documentCodePage;
    if (entry->codePage > 0) return entry->codePage;
    return CodePageForCharset(entry->charset, documentCodePage);
}

CharFormat DocumentTables::formatOf(const RunProps& run) const {
    CharFormat format;
    const Font* font = fonts.find(run.font);
    if (font == nullptr || font->name.empty()) font = fonts.find(defaultFont);
    if (font != nullptr && !font->name.empty()) format.family = font->name;
    format.heightTwips = run.twips;
    format.bold = run.bold;
    format.italic = run.italic;
    format.underline = run.underline;
    format.strikeout = run.strikeout;
    format.linkStyle = run.linkStyle;
    format.role = run.role;
    format.foreground = colorAt(run.color);
    format.background = run.background;
    return format;
}

// Index 0, an index past the table and an entry without components are all automatic.
Color DocumentTables::colorAt(std::int32_t index) const {
    if (index > 0 && static_cast<std::size_t>(index) < colors.size()) return colors[static_cast<std::size_t>(index)];
    return Color::Automatic();
}

Color DocumentTables::givenBackgroundOf(const CharProps& props) const {
    if (props.highlight != 0) return colorAt(props.highlight);
    if (props.shadingPercent <= 0) return colorAt(props.shading);
    // The pattern's share of each channel over the fill's; an automatic fill is white, an
    // automatic pattern black, as Word draws them.
    constexpr std::int32_t kWhole = 10000;
    const Color fill = colorAt(props.shading);
    const Color pattern = colorAt(props.shadingPattern);
    const std::uint32_t under = fill.automatic ? 0xFFFFFFu : fill.rgb;
    const std::uint32_t over = pattern.automatic ? 0u : pattern.rgb;
    const std::uint32_t share = static_cast<std::uint32_t>(std::min(props.shadingPercent, kWhole));
    std::uint32_t rgb = 0;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t mixed =
            (((under >> shift) & 0xFF) * (kWhole - share) + ((over >> shift) & 0xFF) * share + kWhole / 2) / kWhole;
        rgb |= mixed << shift;
    }
    return Color::Rgb(rgb);
}

}  // namespace tagwright::rtf
