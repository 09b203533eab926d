// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bbcode/tag_effect.h"
#include "model/run_sink.h"

namespace tagwright {

bool IsBlock(StructureTag tag);

// Writes the runs with the formats and the structure of the tags open around them. Block tags
// stand on lines of their own, as a forum shows them: one that opens after text on its line, or
// text that follows one closed on its line, begins a new paragraph. The cells of a table row
// share a line, a tab between them, as every reader of the documents gives them.
//
// A line of a list that no item tag begins (a line break inside an item, text after a nested
// list) continues the item before it, and each outermost list is a list of its own.
//
// Styles add up; the innermost color, size, font, link and block tags win; lists and quotations
// nest. Each of
// those keeps a stack of the open tags that set it, so a tag opens and closes in constant time
// however deep the tags nest and wherever the closing one crosses them.
class RunWriter {
public:
    // What close() is given for the tag an open() opened.
    using Handle = std::uint32_t;
    static constexpr Handle kNoTag = ~Handle{0};

    // `textBeginsItem`: text in a list before its first item is an item of its own, as phpBB
    // and MyBB wrap it in one; elsewhere it stands in the list without a marker.
    RunWriter(RunSink& sink, std::int32_t baseSizePoints, bool textBeginsItem = false);

    void text(std::u16string_view units);
    void paragraphBreak();
    // `selfTarget`: the text a link whose text is its target encloses. An open list item only
    // begins its line and gives kNoTag.
    Handle open(const TagEffect& effect, std::string selfTarget);
    void close(Handle tag);
    bool inList() const { return listLevel_ > 0; }
    bool paragraphHasText() const { return paragraphHasText_; }

private:
    struct Active {
        const TagEffect* effect;
        std::string link;
        std::uint64_t serial;  // tells this tag from every other, for its link
        TableCell cell{};      // a cell's place, taken when it opens
        bool closed = false;   // closed inside others, kept until they close
        bool holdsItem = false;  // a list in which an item has begun
    };
    struct OpenTable {
        std::int32_t index;
        std::int32_t row = -1;
        std::int32_t column = -1;
    };
    // The stacks of open tags that set one attribute, innermost last.
    enum Attribute : std::size_t { Color, Size, Family, Link, Align, Heading, List, Cell, Layout, Quote, Code, kAttributes };

    // The innermost open tag of the stack, its closed ones dropped; kNoTag when none.
    Handle innermost(Attribute attribute) const;
    const CharFormat& format() const;
    const ParagraphFormat& block() const;
    const std::string& link() const;
    bool betweenCells() const;
    // The innermost open list now holds an item.
    void listHoldsItem();
    void update() const;
    void startParagraph();
    void syncLink();
    void syncStructure();
    // A cell that closes on a paragraph of no text (an empty cell, or one ending in a break)
    // keeps that paragraph in its place: its record goes out without text.
    void recordEmptyCell(const TableCell& cell);

    RunSink& sink_;
    CharFormat base_;
    std::vector<Active> active_;
    mutable std::array<std::vector<Handle>, kAttributes> stacks_;
    std::array<std::int32_t, 4> styleCounts_{};  // open tags giving bold, italic, underline, strikeout
    std::int32_t listLevel_ = 0;
    // Counts the outermost lists, so that two lists in a row stay two; a nested list is part
    // of the list around it.
    std::int32_t listId_ = 0;
    // An item tag began the open line; the other lines of a list continue the item before them,
    // as a forum shows a line break inside an item.
    bool lineBeginsItem_ = false;
    bool textBeginsItem_;
    std::vector<OpenTable> tables_;
    std::int32_t nextTable_ = 0;
    // The format and paragraph record of the text, worked out again only after tags changed.
    mutable CharFormat format_;
    mutable ParagraphFormat block_;
    mutable bool stale_ = false;
    ParagraphFormat sentBlock_;
    std::string sentLink_;
    std::uint64_t sentLinkTag_ = 0;  // the serial of the tag whose link went out last; 0 for none
    std::uint64_t nextSerial_ = 1;
    bool paragraphHasText_ = false;
    bool breakOwed_ = false;
    bool lineHasCell_ = false;
    bool emptyCellSent_ = false;  // the paragraph is an empty cell whose record went out
};

}  // namespace tagwright
