// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_structure_writer.h"

#include <algorithm>

namespace tagwright::rtf {
namespace {

constexpr std::int32_t kIndentTwips = 360;     // a list level's indent and its label's hang
constexpr std::int32_t kTableWidthTwips = 9360;  // a row spans 6.5 inches, the cells share it

void AppendWord(std::string& out, std::string_view word, std::int64_t value) {
    out += word;
    out += std::to_string(value);
}

// \levelnfc: 0 decimal, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter, 23 bullet.
std::int32_t LevelNumberFormat(const ListMembership& level) {
    if (level.kind == ListKind::Bullet) return 23;
    switch (level.style) {
        case NumberStyle::UpperRoman:
            return 1;
        case NumberStyle::LowerRoman:
            return 2;
        case NumberStyle::UpperLetter:
            return 3;
        case NumberStyle::LowerLetter:
            return 4;
        case NumberStyle::Decimal:
            break;
    }
    return 0;
}

// One \listlevel: a bullet, or the level's number followed by a dot ("%N." in \leveltext, its
// length first, then the level as a placeholder byte).
void AppendLevel(std::string& out, std::size_t index, const ListMembership& level) {
    const std::int32_t format = LevelNumberFormat(level);
    AppendWord(out, "{\\listlevel\\levelnfc", format);
    AppendWord(out, "\\levelnfcn", format);
    AppendWord(out, "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat", level.start);
    if (level.kind == ListKind::Bullet) {
        out += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
    } else {
        out += "{\\leveltext\\'02\\'0";
        out += static_cast<char>('0' + index);
        out += ".;}{\\levelnumbers\\'01;}";
    }
    AppendWord(out, "\\fi-", kIndentTwips);
    AppendWord(out, "\\li", kIndentTwips * 2 * static_cast<std::int64_t>(index + 1));
    out += '}';
}

}  // namespace

std::int32_t ListWriter::itemNumber(const ListMembership& paragraph) {
    ListMembership item = paragraph;
    item.continuesItem = false;  // a paragraph that continues an item is in the item's list
    const auto level = static_cast<std::size_t>(std::clamp<std::int32_t>(item.level, 1, kLevels) - 1);
    if (!open_ || (lists_.back()[level] && *lists_.back()[level] != item)) {
        lists_.emplace_back();
        open_ = true;
    }
    lists_.back()[level] = item;
    return static_cast<std::int32_t>(lists_.size());
}

std::string ListWriter::tables() const {
    if (lists_.empty()) return {};
    std::string out = "{\\*\\listtable";
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        const auto id = static_cast<std::int64_t>(list + 1);
        AppendWord(out, "\n{\\list\\listtemplateid", id);
        for (std::size_t index = 0; index < kLevels; ++index) {
            ListMembership level = lists_[list][index].value_or(ListMembership{});
            AppendLevel(out, index, level);
        }
        AppendWord(out, "\\listid", id);
        out += '}';
    }
    out += "}\n{\\*\\listoverridetable";
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        const auto id = static_cast<std::int64_t>(list + 1);
        AppendWord(out, "{\\listoverride\\listid", id);
        AppendWord(out, "\\listoverridecount0\\ls", id);
        out += '}';
    }
    out += "}\n";
    return out;
}

std::string ParagraphWords(const ParagraphFormat& format, std::int32_t listNumber, std::int32_t depth) {
    std::string words;
    if (format.heading > 0) AppendWord(words, "\\s", format.heading);
    if (depth > 0) words += "\\intbl";
    if (depth > 1) AppendWord(words, "\\itap", depth);
    static constexpr const char* kAlignWords[] = {"", "\\qc", "\\qr", "\\qj"};
    words += kAlignWords[static_cast<int>(format.align)];
    if (format.heading > 0) AppendWord(words, "\\outlinelevel", format.heading - 1);
    if (format.inList()) {
        AppendWord(words, "\\ls", listNumber);
        AppendWord(words, "\\ilvl", format.list.level - 1);
        AppendWord(words, "\\fi-", kIndentTwips);
        AppendWord(words, "\\li", kIndentTwips * 2 * static_cast<std::int64_t>(format.list.level));
    }
    return words;
}

bool NamesStyle(std::string_view words) { return words.starts_with("\\s") && words.size() > 2 && words[2] >= '0' && words[2] <= '9'; }

std::string HeadingStyleSheet(const std::set<std::int32_t>& headingLevels) {
    if (headingLevels.empty()) return {};
    std::string out = "{\\stylesheet{\\s0 Normal;}";
    for (const std::int32_t level : headingLevels) {
        AppendWord(out, "{\\s", level);
        AppendWord(out, "\\outlinelevel", level - 1);
        AppendWord(out, " heading ", level);
        out += ";}";
    }
    out += "}\n";
    return out;
}

void RowDefinition::beginRow(std::int32_t table) {
    if (table != table_) rowsBelow_.clear();
    table_ = table;
    cells_.clear();
}

void RowDefinition::addCell(const TableCell& cell) { cells_.push_back(cell); }

std::int32_t RowDefinition::width() const {
    std::int32_t width = 0;
    for (const TableCell& cell : cells_) width = std::max(width, cell.column + std::max(cell.columnSpan, 1));
    for (std::size_t column = 0; column < rowsBelow_.size(); ++column) {
        if (rowsBelow_[column] > 0) width = std::max(width, static_cast<std::int32_t>(column) + 1);
    }
    return width;
}

std::string RowDefinition::finish(std::int32_t cells) {
    const auto count = static_cast<std::size_t>(std::max(cells, 1));
    std::vector<std::string> merges(count);
    std::vector<bool> hasText(count, false);
    std::vector<bool> continues(count, false);
    if (rowsBelow_.size() < count) rowsBelow_.resize(count, 0);
    for (const TableCell& cell : cells_) {
        const auto column = static_cast<std::size_t>(cell.column);
        if (column >= count || hasText[column]) continue;
        hasText[column] = true;
        // A merge of known length covers the cell (its text is a tab a reader gave the cell);
        // one of unknown length ends at the first cell with text.
        continues[column] = cell.rowSpan == 1 && rowsBelow_[column] > 0 && rowsBelow_[column] != kUnbounded;
        if (!continues[column]) rowsBelow_[column] = 0;
        if (cell.columnSpan > 1) {
            merges[column] += "\\clmgf";
            for (std::size_t next = column + 1; next < count && next < column + static_cast<std::size_t>(cell.columnSpan); ++next) {
                merges[next] += "\\clmrg";
                hasText[next] = true;
            }
        }
        if (cell.rowSpan != 1) {
            merges[column] += "\\clvmgf";
            rowsBelow_[column] = cell.rowSpan == 0 ? kUnbounded : cell.rowSpan - 1;
        }
    }
    std::string out = "\\trowd";
    const std::int64_t cellWidth = std::max<std::int64_t>(kTableWidthTwips / static_cast<std::int64_t>(count), 1);
    for (std::size_t column = 0; column < count; ++column) {
        // An empty cell under a vertical merge continues it; a cell with text ended it above.
        if ((!hasText[column] || continues[column]) && rowsBelow_[column] > 0) {
            merges[column] += "\\clvmrg";
            if (rowsBelow_[column] != kUnbounded) --rowsBelow_[column];
        }
        out += merges[column];
        AppendWord(out, "\\cellx", cellWidth * static_cast<std::int64_t>(column + 1));
    }
    return out;
}

}  // namespace tagwright::rtf
