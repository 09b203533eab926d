// SPDX-License-Identifier: MIT
#include "formats/reading/held_runs.h"

namespace tagwright {

void HeldRuns::text(std::u16string_view units, const CharFormat& format) {
    if (!holding_) return out_.text(units, format);
    calls_.push_back({Kind::Text, keepFormat(format), units_.size(), units.size()});
    units_ += units;
}

void HeldRuns::paragraphBreak(const CharFormat& format) {
    if (!holding_) return out_.paragraphBreak(format);
    calls_.push_back({Kind::Break, keepFormat(format), 0, 0});
}

void HeldRuns::link(std::string_view url) {
    if (!holding_) return out_.link(url);
    calls_.push_back({Kind::Link, urls_.size(), 0, 0});
    urls_.emplace_back(url);
}

void HeldRuns::paragraphFormat(const ParagraphFormat& format) {
    if (!holding_) return out_.paragraphFormat(format);
    calls_.push_back({Kind::Paragraph, paragraphs_.size(), 0, 0});
    paragraphs_.push_back(format);
}

void HeldRuns::cellBoundary() {
    if (!holding_) return out_.cellBoundary();
    calls_.push_back({Kind::CellBoundary, 0, 0, 0});
}

void HeldRuns::rowSpanKnown(const TableCell& cell) {
    if (!holding_) return out_.rowSpanKnown(cell);
    ParagraphFormat format;
    format.cell = cell;
    calls_.push_back({Kind::RowSpan, paragraphs_.size(), 0, 0});
    paragraphs_.push_back(format);
}

std::size_t HeldRuns::keepFormat(const CharFormat& format) {
    if (formats_.empty() || !(formats_.back() == format)) formats_.push_back(format);
    return formats_.size() - 1;
}

void HeldRuns::release(const std::function<void(TableCell&)>& place) {
    holding_ = false;
    for (ParagraphFormat& format : paragraphs_) {
        if (format.inTable()) place(format.cell);
    }
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Kind::Text:
                out_.text(std::u16string_view(units_).substr(call.start, call.length), formats_[call.item]);
                break;
            case Kind::Break:
                out_.paragraphBreak(formats_[call.item]);
                break;
            case Kind::Link:
                out_.link(urls_[call.item]);
                break;
            case Kind::Paragraph:
                out_.paragraphFormat(paragraphs_[call.item]);
                break;
            case Kind::CellBoundary:
                out_.cellBoundary();
                break;
            case Kind::RowSpan:
                out_.rowSpanKnown(paragraphs_[call.item].cell);
                break;
        }
    }
    calls_.clear();
    units_.clear();
    formats_.clear();
    paragraphs_.clear();
    urls_.clear();
}

}  // namespace tagwright
