// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/char_format.h"
#include "model/rich_text.h"

namespace tagwright::testing {

// A format with the three attributes the scan reads; everything else default.
inline CharFormat format(TFontStyles style = 0, std::int32_t heightTwips = 160, std::optional<std::uint32_t> rgb = {}) {
    CharFormat result;
    result.bold = (style & fsBold) != 0;
    result.italic = (style & fsItalic) != 0;
    result.underline = (style & fsUnderline) != 0;
    result.strikeout = (style & fsStrikeOut) != 0;
    result.heightTwips = heightTwips;
    result.foreground = rgb ? tagwright::Color::Rgb(*rgb) : tagwright::Color::Automatic();
    return result;
}

// A format of another family, in the style given.
inline CharFormat family(std::string name, TFontStyles style = 0) {
    CharFormat result = format(style);
    result.family = std::move(name);
    return result;
}

// A format in the role given (a list label, a cell's separating tab).
inline CharFormat inRole(TextRole role, CharFormat result = format()) {
    result.role = role;
    return result;
}

// Some text in one format; every "\n" in it is a paragraph break of that format.
struct Piece {
    std::u16string_view text;
    CharFormat format;
};

inline RichText documentOf(std::initializer_list<Piece> pieces) {
    RichText document;
    for (const Piece& piece : pieces) {
        std::u16string_view rest = piece.text;
        for (std::size_t lineEnd; (lineEnd = rest.find(u'\n')) != std::u16string_view::npos; rest.remove_prefix(lineEnd + 1)) {
            document.text(rest.substr(0, lineEnd), piece.format);
            document.paragraphBreak(piece.format);
        }
        document.text(rest, piece.format);
    }
    return document;
}

// A list item's label, its text, a cell's separating tab and the next cell, where the label and
// the tab look like the text around them; "two" is in another family, as is the label's tab.
inline RichText rolesDocument() {
    CharFormat serif = format();
    serif.family = "Times New Roman";
    return documentOf({{u"1.", inRole(TextRole::ListLabel)},
                       {u"\t", inRole(TextRole::ListLabel, serif)},
                       {u"one", format()},
                       {u"\t", inRole(TextRole::CellSeparator)},
                       {u"two\n", serif},
                       {u"x", format(fsBold)}});
}

}  // namespace tagwright::testing
