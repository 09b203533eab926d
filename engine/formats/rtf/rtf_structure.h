// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "formats/reading/held_runs.h"
#include "formats/reading/vertical_merges.h"
#include "formats/rtf/rtf_cell_edges.h"
#include "formats/reading/paragraph_style_kind.h"
#include "model/paragraph_format.h"

// What RTF says about a paragraph beside its characters: alignment, spacing, list membership (the list
// table's \ls and \ilvl, or the older \pn words), outline level and table nesting, and the
// tables that resolve them: lists, list overrides, the rows and cells of open tables.

namespace tagwright::rtf {

constexpr std::int32_t kNoOutline = 9;  // \outlinelevel9 is body text
constexpr std::int32_t kUnset = -1;

// A cell definition's merge words, as bits: \clmgf, \clmrg, \clvmgf, \clvmrg.
constexpr std::int32_t kMergeFirst = 1, kMergeNext = 2, kVerticalFirst = 4, kVerticalNext = 8;

// The paragraph properties a group carries, as the words set them (kUnset where none did, so
// that the paragraph style fills them in whichever order the words come); \pard resets them.
struct ParaProps {
    std::optional<Alignment> align;
    std::int32_t spaceBefore = kUnset;  // \sb, in twips
    std::int32_t spaceAfter = kUnset;   // \sa, in twips
    std::int32_t spaceBeforeAuto = kUnset;  // \sbauto: 1 automatic, 0 as \sb says
    std::int32_t spaceAfterAuto = kUnset;
    std::int32_t listOverride = kUnset;  // \ls
    std::int32_t listLevel = kUnset;     // \ilvl, from 0
    std::int32_t oldListLevel = kUnset;  // \pnlvlN, \pnlvlbody (1), \pnlvlblt (1, bullet); 0 none
    bool oldListBullet = false;
    NumberStyle oldListStyle = NumberStyle::Decimal;
    std::int32_t oldListStart = 1;
    std::int32_t outlineLevel = kUnset;  // from 0
    std::int32_t tableDepth = 0;         // \intbl makes it at least 1, \itapN says N
    std::int32_t style = kUnset;         // \s: the paragraph style's key; Normal when unset
    // A style's: what its name makes of its paragraphs (a quotation, code).
    ParagraphStyleKind styleKind = ParagraphStyleKind::Body;
};

// The list table and list override table: what kind of list an \ls paragraph is in.
class ListTable {
public:
    // While the list table is read: a \list group begins, a \listlevel begins, and their words.
    void beginList();
    void beginLevel();
    void setLevelFormat(std::int32_t nfc);
    void setLevelStart(std::int32_t start);
    void setListId(std::int32_t id) { definingId_ = id; }
    void endList();
    // While the override table is read.
    void setOverrideList(std::int32_t listId) { overrideList_ = listId; }
    void setOverrideNumber(std::int32_t ls) { overrides_[ls] = overrideList_; }

    // The list of \ls listOverride; nullopt for \ls0 unless the override table defines it
    // (word processors count lists from 1, some from 0).
    std::optional<ListMembership> membership(std::int32_t listOverride, std::int32_t level) const;

private:
    struct Level {
        ListKind kind = ListKind::Number;
        NumberStyle style = NumberStyle::Decimal;
        std::int32_t start = 1;
    };
    std::vector<Level> defining_;
    std::int32_t definingId_ = 0;
    std::int32_t overrideList_ = 0;
    std::unordered_map<std::int32_t, std::vector<Level>> lists_;
    std::unordered_map<std::int32_t, std::int32_t> overrides_;
};

// The tables open at the paragraph being read, outermost first, and the cell merges of each
// depth's current row definition. A vertical merge's length is known where it ends: at a row
// whose definition does not continue it, or its table's end; `spanKnown` then gets its first cell.
// Rows of one table may part their cells at other edges (\cellx): the table's columns are all
// the edges of its rows, so the run stream waits in `held` from an outermost table's start to
// its end, when each cell is placed in the column its left edge shows it in.
class TableTracker {
public:
    TableTracker(std::function<void(const TableCell&)> spanKnown, HeldRuns& held)
        : spanKnown_(std::move(spanKnown)), held_(held) {}

    // The cell position of a paragraph at `depth` (0 outside tables), opening tables down to it
    // and closing deeper ones.
    TableCell cellAt(std::int32_t depth);
    void cellEnd(std::int32_t depth);
    void rowEnd(std::int32_t depth);
    // Row definitions: \trowd, \trleft, \trhdr, the merge words and the shading (\clcbpat) of a cell, \cellx.
    void beginRowDefinition(std::int32_t depth);
    void setRowLeft(std::int32_t depth, std::int32_t twips);
    void setHeaderRow(std::int32_t depth);
    void setCellMerge(std::int32_t merge) { pendingMerge_ |= merge; }
    void setCellShading(std::int32_t color) { pendingShading_ = color; }
    void defineCell(std::int32_t depth, std::int32_t rightTwips);
    // The color-table index of the shading of the cell that text at `depth` is in (0: none):
    // that cell's column of the row definition, as the paragraph is placed once it ends.
    std::int32_t shadingAt(std::int32_t depth) const;
    // The document ends, and the merges running in its open tables.
    void finish() { closeTo(0); }

private:
    struct Open {
        std::int32_t table = 0;
        std::int32_t row = 0;
        std::int32_t column = 0;
        std::int32_t followedColumn = -1;  // the row's last cell whose merge was followed
        bool rowStarted = false;
        bool headerRow = false;       // the row is one of the header rows at the table's top
        bool headerRowsGoOn = true;   // every row before it was a header row
    };
    // Closes the tables deeper than `depth`.
    void closeTo(std::size_t depth);
    void startRow(std::size_t depth);
    // The cell the row at `depth` is in continues, begins or ends a vertical merge.
    void followMerge(std::size_t depth);
    void reportSpans(VerticalMerges& merges);
    std::size_t definitionIndex(std::int32_t depth);

    std::function<void(const TableCell&)> spanKnown_;
    HeldRuns& held_;
    std::vector<VerticalMerges> verticals_;  // by depth - 1
    std::vector<Open> open_;
    std::int32_t tableCount_ = 0;
    std::vector<std::vector<std::int32_t>> merges_;  // by depth - 1: per cell, its merge word
    std::vector<std::vector<std::int32_t>> shadings_;  // by depth - 1: per cell, its shading
    std::vector<bool> headerDefinitions_;            // by depth - 1: the row definition has \trhdr
    std::vector<std::int32_t> rowLefts_;             // by depth - 1: \trleft
    std::vector<std::vector<std::int32_t>> edges_;   // by depth - 1: each cell's right edge from the row's left
    std::vector<std::uint64_t> serials_;             // by depth - 1: which definition it is
    std::uint64_t nextSerial_ = 0;
    CellEdges cellEdges_;                            // of the tables held
    std::int32_t pendingMerge_ = 0;
    std::int32_t pendingShading_ = 0;
};

// The paragraph format `props` shows over its paragraph style's `style`, in `cell`.
ParagraphFormat ParagraphFormatOf(const ParaProps& props, const ParaProps& style, const ListTable& lists,
                                  const TableCell& cell);

}  // namespace tagwright::rtf
