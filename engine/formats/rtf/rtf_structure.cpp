// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_structure.h"

#include <algorithm>

#include "formats/reading/auto_spacing.h"

namespace tagwright::rtf {
namespace {

constexpr std::int32_t kMaxListLevels = 9;
constexpr std::int32_t kMaxTableDepth = 64;  // deeper nesting reads as this deep

}  // namespace

void ListTable::beginList() {
    defining_.clear();
    definingId_ = 0;
}

void ListTable::beginLevel() {
    if (defining_.size() < kMaxListLevels) defining_.emplace_back();
}

// \levelnfc: 23 is a bullet, 255 no label (an item all the same); the rest count.
void ListTable::setLevelFormat(std::int32_t nfc) {
    if (defining_.empty()) return;
    Level& level = defining_.back();
    level.kind = nfc == 23 || nfc == 255 ? ListKind::Bullet : ListKind::Number;
    switch (nfc) {
        case 1:
            level.style = NumberStyle::UpperRoman;
            break;
        case 2:
            level.style = NumberStyle::LowerRoman;
            break;
        case 3:
            level.style = NumberStyle::UpperLetter;
            break;
        case 4:
            level.style = NumberStyle::LowerLetter;
            break;
        default:
            level.style = NumberStyle::Decimal;
            break;
    }
}

void ListTable::setLevelStart(std::int32_t start) {
    if (!defining_.empty()) defining_.back().start = start;
}

void ListTable::endList() {
    if (definingId_ != 0) lists_[definingId_] = defining_;
    defining_.clear();
}

// A list the tables do not define is taken as numbered, the kind word processors make.
std::optional<ListMembership> ListTable::membership(std::int32_t listOverride, std::int32_t level) const {
    ListMembership membership;
    membership.level = std::clamp(level, 0, kMaxListLevels - 1) + 1;
    membership.kind = ListKind::Number;
    membership.id = listOverride;
    const auto override = overrides_.find(listOverride);
    if (override == overrides_.end()) {
        if (listOverride <= 0) return std::nullopt;
        return membership;
    }
    membership.id = override->second;  // the overrides of one list are that list
    const auto list = lists_.find(override->second);
    if (list == lists_.end() || list->second.size() < static_cast<std::size_t>(membership.level)) return membership;
    const Level& shown = list->second[static_cast<std::size_t>(membership.level - 1)];
    membership.kind = shown.kind;
    membership.style = shown.style;
    membership.start = shown.start;
    return membership;
}

TableCell TableTracker::cellAt(std::int32_t depth) {
    depth = std::min(depth, kMaxTableDepth);
    if (depth <= 0) {
        closeTo(0);
        return TableCell{};
    }
    const auto wanted = static_cast<std::size_t>(depth);
    closeTo(wanted);
    if (open_.empty()) held_.hold();
    while (open_.size() < wanted) open_.push_back(Open{tableCount_++, 0, 0});
    if (!open_.back().rowStarted) startRow(wanted);
    followMerge(wanted);
    const Open& open = open_.back();
    TableCell cell{open.table, open.row, open.column, 1, 1, open.headerRow};
    if (wanted <= merges_.size()) {
        const std::vector<std::int32_t>& merges = merges_[wanted - 1];
        const auto column = static_cast<std::size_t>(open.column);
        if (column < merges.size()) {
            if ((merges[column] & kVerticalFirst) != 0) cell.rowSpan = 0;
            if ((merges[column] & kMergeFirst) != 0) {
                std::size_t next = column + 1;
                while (next < merges.size() && (merges[next] & kMergeNext) != 0) ++next;
                cell.columnSpan = static_cast<std::int32_t>(next - column);
            }
        }
    }
    return cell;
}

void TableTracker::closeTo(std::size_t depth) {
    for (std::size_t closed = depth; closed < open_.size() && closed < verticals_.size(); ++closed) {
        verticals_[closed].endTable();
        reportSpans(verticals_[closed]);
    }
    if (open_.size() > depth) {
        open_.resize(depth);
        if (depth == 0) {
            cellEdges_.layOut();
            held_.release([this](TableCell& cell) { cellEdges_.place(cell); });
            cellEdges_.clear();
        }
    }
}

// Word repeats the \trhdr rows at a table's top only: one below a body row is none.
void TableTracker::startRow(std::size_t depth) {
    Open& open = open_[depth - 1];
    open.rowStarted = true;
    if (verticals_.size() < depth) verticals_.resize(depth);
    open.headerRow = open.headerRowsGoOn && depth <= headerDefinitions_.size() && headerDefinitions_[depth - 1];
    open.headerRowsGoOn = open.headerRow;
    const bool defined = depth <= edges_.size();
    cellEdges_.rowBegins(open.table, open.row, defined ? serials_[depth - 1] : 0, defined ? &edges_[depth - 1] : nullptr);
}

// Merges are followed cell by cell as the row's text reaches them, not over the whole
// definition, so that a definition of many merged cells reused by many short rows costs no more
// than the cells those rows hold.
void TableTracker::followMerge(std::size_t depth) {
    Open& open = open_[depth - 1];
    if (depth > merges_.size() || open.column == open.followedColumn) return;
    const std::vector<std::int32_t>& merges = merges_[depth - 1];
    const auto column = static_cast<std::size_t>(open.column);
    if (column >= merges.size() || (merges[column] & (kVerticalFirst | kVerticalNext)) == 0) return;
    open.followedColumn = open.column;
    verticals_[depth - 1].cell(open.table, open.row, open.column, (merges[column] & kVerticalFirst) != 0,
                               (merges[column] & kVerticalNext) != 0);
}

void TableTracker::reportSpans(VerticalMerges& merges) {
    for (const TableCell& cell : merges.takeEnded()) spanKnown_(cell);
}

void TableTracker::cellEnd(std::int32_t depth) {
    cellAt(depth);
    if (!open_.empty()) ++open_.back().column;
}

void TableTracker::rowEnd(std::int32_t depth) {
    cellAt(std::max(depth, 1));
    VerticalMerges& verticals = verticals_[open_.size() - 1];
    verticals.endRow();  // a merge that no cell of the row continued ends above it
    reportSpans(verticals);
    Open& open = open_.back();
    ++open.row;
    open.column = 0;
    open.followedColumn = -1;
    open.rowStarted = false;
}

std::size_t TableTracker::definitionIndex(std::int32_t depth) {
    const auto index = static_cast<std::size_t>(std::clamp(depth, 1, kMaxTableDepth) - 1);
    if (merges_.size() <= index) {
        merges_.resize(index + 1);
        shadings_.resize(index + 1);
        headerDefinitions_.resize(index + 1);
        rowLefts_.resize(index + 1);
        edges_.resize(index + 1);
        serials_.resize(index + 1);
    }
    serials_[index] = ++nextSerial_;  // asked for by every change to the definition
    return index;
}

void TableTracker::beginRowDefinition(std::int32_t depth) {
    const std::size_t index = definitionIndex(depth);
    merges_[index].clear();
    shadings_[index].clear();
    pendingMerge_ = 0;
    pendingShading_ = 0;
    headerDefinitions_[index] = false;
    rowLefts_[index] = 0;
    edges_[index].clear();
}

void TableTracker::setRowLeft(std::int32_t depth, std::int32_t twips) { rowLefts_[definitionIndex(depth)] = twips; }

void TableTracker::setHeaderRow(std::int32_t depth) { headerDefinitions_[definitionIndex(depth)] = true; }

void TableTracker::defineCell(std::int32_t depth, std::int32_t rightTwips) {
    const std::size_t index = definitionIndex(depth);
    merges_[index].push_back(pendingMerge_);
    shadings_[index].push_back(pendingShading_);
    pendingMerge_ = 0;
    pendingShading_ = 0;
    edges_[index].push_back(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{rightTwips} - rowLefts_[index], INT32_MIN, INT32_MAX)));
}

std::int32_t TableTracker::shadingAt(std::int32_t depth) const {
    if (depth <= 0) return 0;
    const auto index = static_cast<std::size_t>(std::min(depth, kMaxTableDepth) - 1);
    if (index >= shadings_.size()) return 0;
    // A table not open yet starts at its first column.
    const auto column = static_cast<std::size_t>(index < open_.size() ? open_[index].column : 0);
    return column < shadings_[index].size() ? shadings_[index][column] : 0;
}

ParagraphFormat ParagraphFormatOf(const ParaProps& props, const ParaProps& style, const ListTable& lists,
                                  const TableCell& cell) {
    const auto either = [](std::int32_t direct, std::int32_t fromStyle) { return direct != kUnset ? direct : fromStyle; };
    ParagraphFormat format;
    format.align = props.align.value_or(style.align.value_or(Alignment::Left));
    const auto space = [&](std::int32_t ParaProps::*twips, std::int32_t ParaProps::*automatic) {
        if (either(props.*automatic, style.*automatic) == 1) return kAutoSpacingTwips;
        return std::max(either(props.*twips, style.*twips), 0);
    };
    format.spaceBeforeTwips = space(&ParaProps::spaceBefore, &ParaProps::spaceBeforeAuto);
    format.spaceAfterTwips = space(&ParaProps::spaceAfter, &ParaProps::spaceAfterAuto);
    const std::int32_t listOverride = either(props.listOverride, style.listOverride);
    const std::int32_t listLevel = either(props.listLevel, style.listLevel);
    const ParaProps& oldList = props.oldListLevel != kUnset ? props : style;
    // Word writes \ilvl11 (with \ls2047) beside the older words for the readers of those.
    if (listOverride != kUnset && listLevel < kMaxListLevels) {
        format.list = lists.membership(listOverride, std::max(listLevel, 0)).value_or(ListMembership{});
    } else if (oldList.oldListLevel > 0) {
        format.list.level = std::min(oldList.oldListLevel, kMaxListLevels);
        format.list.kind = oldList.oldListBullet ? ListKind::Bullet : ListKind::Number;
        format.list.style = oldList.oldListStyle;
        format.list.start = oldList.oldListStart;
    }
    const std::int32_t outline = either(props.outlineLevel, style.outlineLevel);
    if (outline >= 0 && outline < kNoOutline) format.heading = outline + 1;
    ApplyParagraphStyleKind(style.styleKind, format);
    format.cell = cell;
    return format;
}

}  // namespace tagwright::rtf
