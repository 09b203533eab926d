// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/paragraph_format.h"
#include "model/run_table.h"

namespace tagwright {

// The structure of a document beside its characters' formats: a link target and a paragraph
// record for every position, each kept as runs over a table of distinct values, as character
// formats are. Index 0 is "no link" and the default paragraph. A paragraph's record covers its
// positions up to and with its break; the cells of a table row, which share one line, are told
// apart by their records.
class DocumentStructure {
public:
    // Covers `length` positions without structure.
    explicit DocumentStructure(std::uint32_t length);

    std::uint32_t internLink(std::string_view url);
    std::uint32_t internParagraph(const ParagraphFormat& format);
    const std::string& linkTarget(std::uint32_t id) const { return links_[id]; }
    const ParagraphFormat& paragraph(std::uint32_t id) const { return paragraphs_[id]; }

    const RunTable& linkRuns() const { return linkRuns_; }
    const RunTable& paragraphRuns() const { return paragraphRuns_; }
    std::uint32_t linkAt(std::uint32_t p) const { return linkRuns_.runFormat(linkRuns_.runAt(p)); }
    std::uint32_t paragraphAt(std::uint32_t p) const { return paragraphRuns_.runFormat(paragraphRuns_.runAt(p)); }

    // Mirrors the text's edits.
    void insert(std::uint32_t p, std::uint32_t count, std::uint32_t link, std::uint32_t paragraph);
    void erase(std::uint32_t from, std::uint32_t to);
    // Gives positions [from, to) the paragraph record `paragraph`.
    void setParagraph(std::uint32_t from, std::uint32_t to, std::uint32_t paragraph);
    // Gives the paragraphs in [from, to) whose record is of `cell`'s table, row and column with
    // row span 0 the row span of `cell`; paragraphs of other cells (nested tables) keep theirs.
    void setRowSpan(std::uint32_t from, std::uint32_t to, const TableCell& cell);
    // The record `paragraph` with the row span of `cell` when it is of that cell with row span 0.
    std::uint32_t withRowSpan(std::uint32_t paragraph, const TableCell& cell);

private:
    std::vector<std::string> links_{std::string()};
    std::unordered_map<std::string, std::uint32_t> linkIds_;
    std::vector<ParagraphFormat> paragraphs_{ParagraphFormat{}};
    std::unordered_map<ParagraphFormat, std::uint32_t, ParagraphFormatHash> paragraphIds_;
    RunTable linkRuns_;
    RunTable paragraphRuns_;
};

}  // namespace tagwright
