// SPDX-License-Identifier: MIT
#include "format_attributes.h"

#include <QTextDocument>

#include <cstddef>

#include "char_format_conversion.h"

const tagwright::Attributes& FormatAttributes::of(const QTextDocument& document, int formatIndex) {
    const auto slot = static_cast<std::size_t>(formatIndex);
    if (slot >= byIndex_.size()) byIndex_.resize(slot + 1);
    if (!byIndex_[slot]) byIndex_[slot] = charformat::attributesOf(document.allFormats().at(formatIndex).toCharFormat());
    return *byIndex_[slot];
}

const std::string& FormatAttributes::familyOf(const QTextDocument& document, int formatIndex) {
    const auto slot = static_cast<std::size_t>(formatIndex);
    if (slot >= familyByIndex_.size()) familyByIndex_.resize(slot + 1);
    if (!familyByIndex_[slot]) familyByIndex_[slot] = charformat::familyOf(document.allFormats().at(formatIndex).toCharFormat());
    return *familyByIndex_[slot];
}
