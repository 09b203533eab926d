// SPDX-License-Identifier: MIT
#include "model/document_structure.h"

#include <algorithm>

namespace tagwright {

DocumentStructure::DocumentStructure(std::uint32_t length) {
    linkRuns_.insert(0, length, 0);
    paragraphRuns_.insert(0, length, 0);
}

std::uint32_t DocumentStructure::internLink(std::string_view url) {
    if (url.empty()) return 0;
    const auto [where, added] = linkIds_.try_emplace(std::string(url), static_cast<std::uint32_t>(links_.size()));
    if (added) links_.emplace_back(url);
    return where->second;
}

std::uint32_t DocumentStructure::internParagraph(const ParagraphFormat& format) {
    if (format == ParagraphFormat{}) return 0;
    const auto [where, added] = paragraphIds_.try_emplace(format, static_cast<std::uint32_t>(paragraphs_.size()));
    if (added) paragraphs_.push_back(format);
    return where->second;
}

void DocumentStructure::insert(std::uint32_t p, std::uint32_t count, std::uint32_t link, std::uint32_t paragraph) {
    linkRuns_.insert(p, count, link);
    paragraphRuns_.insert(p, count, paragraph);
}

void DocumentStructure::erase(std::uint32_t from, std::uint32_t to) {
    linkRuns_.erase(from, to);
    paragraphRuns_.erase(from, to);
}

void DocumentStructure::setParagraph(std::uint32_t from, std::uint32_t to, std::uint32_t paragraph) {
    if (from >= to) return;
    paragraphRuns_.erase(from, to);
    paragraphRuns_.insert(from, to - from, paragraph);
}

std::uint32_t DocumentStructure::withRowSpan(std::uint32_t paragraph, const TableCell& cell) {
    ParagraphFormat format = paragraphs_[paragraph];
    if (format.cell.rowSpan != 0 || format.cell.table != cell.table || format.cell.row != cell.row ||
        format.cell.column != cell.column) {
        return paragraph;
    }
    format.cell.rowSpan = cell.rowSpan;
    return internParagraph(format);
}

void DocumentStructure::setRowSpan(std::uint32_t from, std::uint32_t to, const TableCell& cell) {
    struct Change {
        std::uint32_t from, to, paragraph;
    };
    std::vector<Change> changes;
    for (std::size_t run = paragraphRuns_.runAt(from); run < paragraphRuns_.runCount() && paragraphRuns_.runStart(run) < to; ++run) {
        const std::uint32_t paragraph = paragraphRuns_.runFormat(run);
        const std::uint32_t spanned = withRowSpan(paragraph, cell);
        if (spanned != paragraph) changes.push_back({std::max(paragraphRuns_.runStart(run), from), paragraphRuns_.runEnd(run), spanned});
    }
    for (const Change& change : changes) setParagraph(change.from, change.to, change.paragraph);
}

}  // namespace tagwright
