// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_document_tables.h"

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
    format.role = run.role;
    format.foreground = colorAt(run.color);
    format.background = colorAt(run.background);
    return format;
}

// Index 0, an index past the table and an entry without components are all automatic.
Color DocumentTables::colorAt(std::int32_t index) const {
    if (index > 0 && static_cast<std::size_t>(index) < colors.size()) return colors[static_cast<std::size_t>(index)];
    return Color::Automatic();
}

}  // namespace tagwright::rtf
