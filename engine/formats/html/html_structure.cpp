// SPDX-License-Identifier: MIT
#include "formats/html/html_structure.h"

#include <algorithm>

#include "formats/html/css_text.h"

namespace tagwright {
namespace {

// Spans beyond these are cut: browsers cap them alike, and a hostile span must not make a
// grid of millions of columns.
constexpr std::int32_t kMaxColumnSpan = 1000;
constexpr std::int32_t kMaxRowSpan = 65534;
constexpr std::int32_t kMaxColumns = 10000;

}  // namespace

std::optional<Alignment> HtmlAlignmentNamed(std::string_view value) {
    value = TrimCss(value);
    if (EqualsIgnoringCase(value, "center") || EqualsIgnoringCase(value, "middle")) return Alignment::Center;
    if (EqualsIgnoringCase(value, "right") || EqualsIgnoringCase(value, "end")) return Alignment::Right;
    if (EqualsIgnoringCase(value, "justify")) return Alignment::Justify;
    if (EqualsIgnoringCase(value, "left") || EqualsIgnoringCase(value, "start")) return Alignment::Left;
    return std::nullopt;
}

namespace {

struct ListLookName {
    std::string_view name;
    HtmlListLook look;
};
constexpr ListLookName kListLookNames[] = {
    {"decimal", {ListKind::Number, NumberStyle::Decimal}},
    {"decimal-leading-zero", {ListKind::Number, NumberStyle::Decimal}},
    {"lower-alpha", {ListKind::Number, NumberStyle::LowerLetter}},
    {"lower-latin", {ListKind::Number, NumberStyle::LowerLetter}},
    {"upper-alpha", {ListKind::Number, NumberStyle::UpperLetter}},
    {"upper-latin", {ListKind::Number, NumberStyle::UpperLetter}},
    {"lower-roman", {ListKind::Number, NumberStyle::LowerRoman}},
    {"upper-roman", {ListKind::Number, NumberStyle::UpperRoman}},
    {"disc", {}},
    {"circle", {}},
    {"square", {}},
    {"none", {}},
};

std::optional<HtmlListLook> ListLookOfWord(std::string_view word) {
    if (word.size() == 1) {
        switch (word[0]) {
            case '1': return HtmlListLook{ListKind::Number, NumberStyle::Decimal};
            case 'a': return HtmlListLook{ListKind::Number, NumberStyle::LowerLetter};
            case 'A': return HtmlListLook{ListKind::Number, NumberStyle::UpperLetter};
            case 'i': return HtmlListLook{ListKind::Number, NumberStyle::LowerRoman};
            case 'I': return HtmlListLook{ListKind::Number, NumberStyle::UpperRoman};
            default: return std::nullopt;
        }
    }
    for (const ListLookName& known : kListLookNames) {
        if (EqualsIgnoringCase(word, known.name)) return known.look;
    }
    return std::nullopt;
}

}  // namespace

std::optional<HtmlListLook> HtmlListLookNamed(std::string_view value) {
    value = TrimCss(value);
    // list-style gives the type among a position and an image, in any order.
    while (!value.empty()) {
        const std::size_t end = std::min(value.find_first_of(" \t\r\n\f"), value.size());
        if (const auto look = ListLookOfWord(value.substr(0, end))) return look;
        value = TrimCss(value.substr(end));
    }
    return std::nullopt;
}

void HtmlTableGrid::rowStart(bool inHead) {
    ++row_;
    nextColumn_ = 0;
    headerRow_ = inHead;
    rowHasCell_ = false;
    covered_.assign(rowsBelow_.size(), false);
    for (std::size_t column = 0; column < rowsBelow_.size(); ++column) {
        if (rowsBelow_[column] > 0) {
            covered_[column] = true;
            --rowsBelow_[column];
        }
    }
}

TableCell HtmlTableGrid::cellStart(std::int32_t rowSpan, std::int32_t columnSpan, bool heading) {
    if (row_ < 0) rowStart();  // a cell before any row begins the first
    if (!rowHasCell_ && row_ == 0 && heading) headerRow_ = true;
    rowHasCell_ = true;
    rowSpan = std::clamp(rowSpan, 1, kMaxRowSpan);
    columnSpan = std::clamp(columnSpan, 1, kMaxColumnSpan);
    auto column = static_cast<std::size_t>(nextColumn_);
    while (column < covered_.size() && covered_[column]) ++column;
    const std::size_t end = std::min(column + static_cast<std::size_t>(columnSpan), static_cast<std::size_t>(kMaxColumns));
    if (rowsBelow_.size() < end) {
        rowsBelow_.resize(end, 0);
        covered_.resize(end, false);
    }
    for (std::size_t spanned = column; spanned < end; ++spanned) rowsBelow_[spanned] = rowSpan - 1;
    nextColumn_ = static_cast<std::int32_t>(std::max(end, column + 1));
    return TableCell{index_, row_, static_cast<std::int32_t>(column), rowSpan, columnSpan, headerRow_};
}

HtmlListLook WordLabelLook(std::u16string_view label) {
    const auto isAsciiAlphanumeric = [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const std::size_t first = label.find_first_not_of(u" \t\u00A0");
    if (first == std::u16string_view::npos || !isAsciiAlphanumeric(label[first])) return {};
    std::size_t end = first;
    while (end < label.size() && isAsciiAlphanumeric(label[end])) ++end;
    const std::u16string_view counter = label.substr(first, end - first);
    const auto allOf = [counter](std::u16string_view letters) { return counter.find_first_not_of(letters) == std::u16string_view::npos; };
    if (allOf(u"0123456789")) return {ListKind::Number, NumberStyle::Decimal};
    // A lone letter counts in letters but for "i", the first roman number.
    const bool roman = counter.size() > 1 || counter == u"i" || counter == u"I";
    if (roman && allOf(u"ivxlcdm")) return {ListKind::Number, NumberStyle::LowerRoman};
    if (roman && allOf(u"IVXLCDM")) return {ListKind::Number, NumberStyle::UpperRoman};
    return {ListKind::Number, label[first] >= u'a' ? NumberStyle::LowerLetter : NumberStyle::UpperLetter};
}

}  // namespace tagwright
