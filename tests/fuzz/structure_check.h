// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "model/paragraph_format.h"
#include "model/rich_text.h"
#include "run_recorder.h"

// A document's structure as runs of positions with the same link and paragraph record, so
// that two documents of the same text compare by their structure alone.
struct StructureRun {
    std::int32_t start = 0;
    std::string link;
    tagwright::ParagraphFormat paragraph;
    bool operator==(const StructureRun&) const = default;
};

inline std::vector<StructureRun> StructureOf(const tagwright::RichText& document) {
    std::vector<StructureRun> runs;
    for (std::int32_t p = 0; p < document.TextLength(); ++p) {
        StructureRun here{p, std::string(document.linkAt(p)), document.paragraphFormatAt(p)};
        if (runs.empty() || runs.back().link != here.link || runs.back().paragraph != here.paragraph) {
            runs.push_back(std::move(here));
        }
    }
    return runs;
}

inline bool HasTable(const std::vector<StructureRun>& structure) {
    for (const auto& run : structure) {
        if (run.paragraph.inTable()) return true;
    }
    return false;
}

// The deepest outline level each source can say: HTML's h1-h6, RTF's and DOCX's nine, ODF's ten.
constexpr std::int32_t kHtmlHeadings = 6;
constexpr std::int32_t kRtfHeadings = 9;
constexpr std::int32_t kOfficeHeadings = 10;

// A paragraph record a reader may give: cells at non-negative places with spans of one cell
// at least (a row span of 0 is a merge of unsaid length), list levels from 1, headings from 1
// to the source's deepest.
inline void CheckParagraphRecord(const tagwright::ParagraphFormat& format, std::int32_t maxHeading) {
    FUZZ_CHECK(format.list.level >= 0);
    FUZZ_CHECK(format.heading >= 0 && format.heading <= maxHeading);
    FUZZ_CHECK(format.cell.table >= -1);
    if (format.inTable()) {
        FUZZ_CHECK(format.cell.row >= 0 && format.cell.column >= 0);
        FUZZ_CHECK(format.cell.rowSpan >= 0 && format.cell.columnSpan >= 1);
    }
}

// Every paragraph record a stream gives and every one its document keeps is one a reader may
// give.
inline void CheckStructure(const RunRecorder& stream, const tagwright::RichText& document, std::int32_t maxHeading) {
    for (const auto& event : stream.events) {
        if (const auto* format = std::get_if<tagwright::ParagraphFormat>(&event)) {
            CheckParagraphRecord(*format, maxHeading);
        }
    }
    for (const auto& run : StructureOf(document)) CheckParagraphRecord(run.paragraph, maxHeading);
}
