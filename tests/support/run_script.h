// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/rich_text.h"
#include "document_builder.h"

namespace tagwright::testing {

// Builds a document through the run stream, as the readers do.
class Script {
public:
    Script& text(std::u16string_view units, const CharFormat& with = format()) {
        document.text(units, with);
        return *this;
    }
    Script& bold(std::u16string_view units) { return text(units, format(fsBold)); }
    // A list item's label, as a reader marks it.
    Script& label(std::u16string_view units, CharFormat with = format()) { return text(units, inRole(TextRole::ListLabel, with)); }
    Script& link(std::string_view url) {
        document.link(url);
        return *this;
    }
    Script& paragraph(const ParagraphFormat& record) {
        document.paragraphFormat(record);
        return *this;
    }
    Script& end(const CharFormat& with = format()) {
        document.paragraphBreak(with);
        return *this;
    }
    // The tab that ends a table cell, as a reader marks it, and the next cell's record.
    Script& nextCell(const ParagraphFormat& record, const CharFormat& tab = format()) {
        document.text(u"\t", inRole(TextRole::CellSeparator, tab));
        document.cellBoundary();
        return paragraph(record);
    }

    RichText document;
};

}  // namespace tagwright::testing
