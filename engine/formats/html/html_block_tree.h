// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/char_format.h"
#include "model/paragraph_format.h"

namespace tagwright {

// A piece of a paragraph's text in one format, inside one link (empty: none).
struct HtmlSpan {
    std::u16string text;
    CharFormat format;
    std::string link;
};

// A paragraph as the run stream gives it: its record, its text, and whether it begins after
// a cell's end in the same line (the next cell of a row, or a table nested at a cell's start).
struct HtmlParagraph {
    ParagraphFormat format;
    std::vector<HtmlSpan> spans;
    bool afterCellBoundary = false;
};

// The elements HTML nests that the paragraph records only number: lists of items, tables of
// rows of cells, each holding paragraphs and the lists and tables inside them.
struct HtmlBlock {
    enum class Kind { Body, Paragraph, List, Item, Table, Row, Cell };
    Kind kind = Kind::Body;
    std::size_t paragraph = 0;  // Paragraph: its index
    ListMembership list;        // List: the level, kind, style and start of its items
    TableCell cell;             // Cell: its place and spans; column -1 while no paragraph of it came
    std::vector<std::unique_ptr<HtmlBlock>> children;
};

// The paragraphs in document order as one tree. A table whose paragraphs come between two of
// another table's, or that begins after a cell's end, is nested in that table's cell; list
// paragraphs of deeper levels, and those that continue an item, go into the item before them.
// Every item begins with its paragraph; a list without an item of the level above it stands where that item would.
HtmlBlock BuildHtmlBlocks(const std::vector<HtmlParagraph>& paragraphs);

// The first paragraph a block holds.
const HtmlParagraph& FirstParagraphOf(const HtmlBlock& block, const std::vector<HtmlParagraph>& paragraphs);

}  // namespace tagwright
