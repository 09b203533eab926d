// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/rich_text.h"
#include "scan/attribute_lookahead.h"
#include "support/char_format_printer.h"
#include "support/document_builder.h"

namespace tagwright::testing {
namespace {

// What the look-ahead's runs say of the document: their positions, role and family.
struct RunSeen {
    std::int32_t start, end;
    TextRole role;
    std::string family;

    bool operator==(const RunSeen&) const = default;
    friend void PrintTo(const RunSeen& run, std::ostream* out) {
        *out << "[" << run.start << ", " << run.end << ") \"" << run.family << "\" ";
        PrintTo(run.role, out);
    }
};

// Reads every run; with `inserted`, puts it behind each run as the walk passes it, as the
// scan inserts tags at its position.
std::vector<RunSeen> runsOf(RichText& document, RunFields fields, std::u16string_view inserted = {}) {
    AttributeLookahead lookahead(document, /*readText=*/true, fields);
    std::vector<RunSeen> runs;
    std::int64_t shift = 0;
    for (std::size_t i = 0; const AttributeRun* run = lookahead.run(i); ++i) {
        runs.push_back({run->start, run->end, run->role, fields.family ? lookahead.families().name(run->family) : ""});
        if (inserted.empty()) continue;
        document.SetSelStart(static_cast<std::int32_t>(run->end + shift));
        document.InsertText(inserted);
        shift += static_cast<std::int64_t>(inserted.size());
        lookahead.shift(static_cast<std::int64_t>(inserted.size()));
    }
    return runs;
}

// The one stream of runs ends them where a field asked for changes and carries it.
TEST(AttributeLookaheadTest, RunsEndWhereAFieldAskedForChanges) {
    struct Case {
        const char* name;
        RunFields fields;
        std::vector<RunSeen> expected;
    };
    const std::string sans = defaultCharFormat().family;
    const std::string serif = "Times New Roman";
    constexpr TextRole body = TextRole::Body;
    constexpr TextRole label = TextRole::ListLabel;
    const Case cases[] = {
        {"attributes", {}, {{0, 12, body, ""}, {12, 13, body, ""}}},
        {"roles", {.role = true}, {{0, 3, label, ""}, {3, 6, body, ""}, {6, 7, TextRole::CellSeparator, ""}, {7, 12, body, ""}, {12, 13, body, ""}}},
        {"families and roles",
         {.family = true, .role = true},
         {{0, 2, label, sans},
          {2, 3, label, serif},
          {3, 6, body, sans},
          {6, 7, TextRole::CellSeparator, sans},
          {7, 12, body, serif},
          {12, 13, body, sans}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichText document = rolesDocument();
        EXPECT_EQ(runsOf(document, c.fields), c.expected);
    }
}

// Runs read in several batches, with text inserted at the walk's position in front of each:
// every run keeps its place in the document as it began.
TEST(AttributeLookaheadTest, InsertionsAtTheWalkDoNotMoveTheRunsStillToBeRead) {
    std::vector<Piece> pieces;
    std::vector<RunSeen> expected;
    for (std::int32_t i = 0; i < 150; ++i) {
        const bool isLabel = i % 2 == 0;
        pieces.push_back({isLabel ? u"ab" : u"c", inRole(isLabel ? TextRole::ListLabel : TextRole::Body)});
        const std::int32_t start = expected.empty() ? 0 : expected.back().end;
        expected.push_back({start, start + (isLabel ? 2 : 1), isLabel ? TextRole::ListLabel : TextRole::Body, ""});
    }
    RichText document;
    for (const Piece& piece : pieces) document.text(piece.text, piece.format);
    EXPECT_EQ(runsOf(document, {.role = true}, u"[x]"), expected);
    EXPECT_EQ(document.TextLength(), 225 + 3 * 150);
}

}  // namespace
}  // namespace tagwright::testing
