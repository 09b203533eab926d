// SPDX-License-Identifier: MIT
#include "format_attributes.h"

#include <QTextDocument>

#include <cstddef>

#include "char_format_conversion.h"

const tagwright::RunRecord& FormatAttributes::of(const QTextDocument& document, int formatIndex, tagwright::RunFields fields) {
    if (fields != fields_) {
        byIndex_.clear();
        fields_ = fields;
    }
    const auto slot = static_cast<std::size_t>(formatIndex);
    if (slot >= byIndex_.size()) byIndex_.resize(slot + 1);
    if (!byIndex_[slot]) {
        const tagwright::CharFormat format = charformat::fromQt(document.allFormats().at(formatIndex).toCharFormat());
        byIndex_[slot] = tagwright::RunRecordOf(format, format.attributes(), fields);
    }
    return *byIndex_[slot];
}
