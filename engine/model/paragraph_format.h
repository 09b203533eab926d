// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/field_hash.h"

namespace tagwright {

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };

enum class ListKind : std::uint8_t { Bullet, Number };

// How a numbered list counts; a bullet list ignores it.
enum class NumberStyle : std::uint8_t { Decimal, LowerLetter, UpperLetter, LowerRoman, UpperRoman };

// A paragraph's place in a list; level 0 means it is in none. An item may hold several
// paragraphs: the first starts it (with the label, where the item has one), the others
// continue it and count as no item of their own.
struct ListMembership {
    std::int32_t level = 0;  // from 1
    ListKind kind = ListKind::Bullet;
    NumberStyle style = NumberStyle::Decimal;
    std::int32_t start = 1;
    bool continuesItem = false;
    // Which of the document's lists the paragraph is in, so that two lists in a row stay two;
    // a nested list is part of the list around it. 0 where a reader does not tell lists apart.
    std::int32_t id = 0;

    auto tie() const { return std::tie(level, kind, style, start, continuesItem, id); }
    bool operator==(const ListMembership&) const = default;
    // The list the paragraph is in, without what is the paragraph's own.
    ListMembership ofList() const {
        ListMembership list = *this;
        list.continuesItem = false;
        return list;
    }
};

// A paragraph's place in a table; table -1 means it is in none. Tables count from 0 in the
// order they begin, nested ones included. Spans are the source's merges: a row span of 0 marks
// a cell merged with the cells below it while a reader does not know yet how many (RunSink's
// rowSpanKnown() tells).
struct TableCell {
    std::int32_t table = -1;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t rowSpan = 1;
    std::int32_t columnSpan = 1;
    // The row is one the document marks as a header row (repeated on every page, <th>, <thead>).
    bool headerRow = false;

    auto tie() const { return std::tie(table, row, column, rowSpan, columnSpan, headerRow); }
    bool operator==(const TableCell&) const = default;
};

// One quotation a paragraph is in; a paragraph lists those it is in outermost first, so their
// count is its nesting depth.
struct Quotation {
    // Which of the document's quotations, so that two in a row stay two; 0 where a reader does
    // not tell them apart.
    std::int32_t id = 0;
    std::string author;  // whom it quotes, as the source names it; empty for nobody

    auto tie() const { return std::tie(id, author); }
    bool operator==(const Quotation&) const = default;
};

// A paragraph of a code block: its text stands as written, every space and line kept, in a
// monospace font.
struct CodeBlock {
    bool code = false;
    // Which of the document's code blocks, so that two in a row stay two; 0 where a reader does
    // not tell them apart.
    std::int32_t id = 0;
    std::string language;  // as the source names it ("php", "cpp"); empty when it names none

    auto tie() const { return std::tie(code, id, language); }
    bool operator==(const CodeBlock&) const = default;
};

// What a word processor lays out per paragraph beside the characters' formats. A default
// record is a plain left-aligned paragraph: documents without structure have only those.
struct ParagraphFormat {
    Alignment align = Alignment::Left;
    ListMembership list;
    std::int32_t heading = 0;  // outline level from 1; 0 for body text
    TableCell cell;
    // The space the document leaves before and after the paragraph, in twips.
    std::int32_t spaceBeforeTwips = 0;
    std::int32_t spaceAfterTwips = 0;
    std::vector<Quotation> quotes;
    CodeBlock code;

    auto tie() const { return std::tie(align, list, heading, cell, spaceBeforeTwips, spaceAfterTwips, quotes, code); }
    bool operator==(const ParagraphFormat&) const = default;
    bool inList() const { return list.level > 0; }
    bool inTable() const { return cell.table >= 0; }
    bool inQuote() const { return !quotes.empty(); }
    bool isCode() const { return code.code; }
};

struct ParagraphFormatHash {
    std::size_t operator()(const ParagraphFormat& format) const noexcept { return HashFields(format); }
};

}  // namespace tagwright
