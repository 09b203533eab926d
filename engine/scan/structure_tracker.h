// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/editor.h"
#include "model/paragraph_format.h"
#include "scan/block_tags.h"
#include "scan/table_layout.h"

namespace tagwright {

// What the structure says of the character tags over one segment, the stretch between two
// places where the block or link tags may change. Its ends are where the run tracker's runs
// are cut: every character tag closes at the end of a segment that closes them.
struct StructureSegment {
    std::int32_t end = 0;
    // Whether character tags may be open in it: not over a break that structure tags cross.
    bool characterTags = true;
    // Whether no character tag stays open over its end: block or link tags change there, or
    // the segment holds none.
    bool closesCharacterTags = false;
    // Whether it is the text of a heading that a rule tags.
    bool taggedHeading = false;
    // Whether it is in a code block that a rule tags, which the forum shows as it stands: no
    // character tag, link or escape goes into it.
    bool literal = false;
};

// Follows the walk through the document's structure and says which block and link tags are
// open where: a stack, outermost first, of the quotations by depth, table, row, cell (those of
// the cells a nested table lies in first; or the cell separator), the lists with their items,
// the quotations inside an item, the code block, alignment, heading, then the link. Paragraph
// tags wrap a paragraph's text, without its break (or, in a table cell, the tab that ends the
// cell); what the next paragraph shares with this one stays open over the break. With table
// tags every row has a cell for each grid column of its table: the columns no cell of the row
// starts at (empty cells, the rest of a merge) get empty cells. Without them a table row stays
// one line: its cells take no list, alignment or heading tags, and what one cell holds
// (paragraphs, list items, a nested table's cells and rows) is joined by the cell joiner in
// place of the breaks. Positions are those of the document when the scan began; the caller
// gives the shift to the document as it is.
class StructureTracker {
public:
    // Whether a character tag opens anywhere in [from, to), ahead of the walk; inTaggedHeading:
    // the stretch is in a heading that a rule tags.
    using CharacterTagsIn = std::function<bool(std::int32_t from, std::int32_t to, bool inTaggedHeading)>;

    // characterTagsIn tells a link whose text is its target and holds no tag, which a #Link
    // self rule tags.
    StructureTracker(const Editor& editor, BlockTags& tags, CharacterTagsIn characterTagsIn);

    // Moves to position p, which never goes back and never passes next().
    void moveTo(std::int32_t p, std::int64_t shift);
    // Whether the open tags change here; the character tags must then all close first.
    bool changes() const { return changes_; }
    // The tags to insert here for that change, closing ones innermost first, then opening ones.
    void takeChanges(std::vector<const ScanTag*>& out);
    // Closes every open tag (the end of the walk).
    void closeAll(std::vector<const ScanTag*>& out);
    // The segment that holds the position; its end is the next position where the open
    // tags may change.
    const StructureSegment& segment() const { return segment_; }
    // The length of the list label (the text the reader marked as the item's label, with its
    // tab or space) at the start of a list item that a list rule tags, which the forum's list
    // shows instead; 0 when there is none here. Asked once, where the item opens.
    std::int32_t takeListLabel(std::int64_t shift);
    // A break inside a table row that stays one line: its length, and the text that takes its
    // place (none where a cell begins behind it, which its separator parts), which the scan
    // puts in once its walk is done.
    struct JoinedBreak {
        std::int32_t length = 0;
        const ScanTag* joiner = nullptr;
    };
    // The break at p, of length 0 when there is none here. Asked once, at the break.
    JoinedBreak takeJoinedBreak(std::int32_t p);

private:
    enum class Layer : std::uint8_t { Quote, Separator, Table, Row, Cell, List, Item, Code, Align, Heading, Link };
    struct Entry {
        Layer layer;
        std::int32_t level;  // lists and their items, quotations: the depth
        std::int64_t id;
        const BlockTag* tag;
        std::int32_t list = 0;  // lists and their items: the document's list (ListMembership::id)
        // Table rows: their table and whether they are header rows; cells: their grid column.
        std::int32_t table = -1;
        std::int32_t column = 0;
        bool header = false;
        // An open table row: the grid columns that its cells have taken so far.
        std::int32_t filled = 0;
        bool operator==(const Entry& other) const {
            return layer == other.layer && level == other.level && id == other.id && tag == other.tag;
        }
    };
    using Stack = std::vector<Entry>;

    // The tags of the paragraph at `start` with `format`, after the paragraph whose tags were
    // `previous`. A paragraph with no visible text gets no alignment or heading tags.
    Stack stackFor(std::int32_t start, const ParagraphFormat& format, const Stack& previous, const ParagraphFormat& previousFormat,
                   std::int64_t ordinal);
    // The lists (with their items) of a list paragraph, pushed onto `stack`: the levels above
    // its own are the previous paragraph's where it has them, so that nested lists nest; its own
    // level goes on with the previous paragraph's list there when that is the same list of the
    // document; a paragraph that continues its item has the previous paragraph's item.
    // An item of nothing but its label and blanks (blankItem) opens no item of its own.
    void pushLists(const ListMembership& list, Stack& stack, const Stack& previous, std::int64_t ordinal, bool blankItem);
    // Where the runs the reader marked as a list label end, from `from` on (`from` when none
    // begins there), at most `limit`.
    std::int32_t labelEnd(std::int32_t from, std::int32_t limit);
    std::int32_t blanksBeforeLabel(std::int32_t from, std::int32_t limit);
    // Whether a list rule tags the list of paragraphs with `format` (none inside a row that
    // stays one line).
    bool listTagged(const ParagraphFormat& format) const;
    // Pushes the table, row and cell tags of `cell`.
    void pushCell(const TableCell& cell, Stack& stack) const;
    // What goes in front of a paragraph of a table row without table tags, after the paragraph
    // of `previous`: the cell separator where a cell of the row begins, once more for each
    // column the row leaves out before it (at a row's start, one for each); the joiner where a
    // nested table's cell begins in one, after text and with some.
    const BlockTag* rowJoint(std::int32_t start, const ParagraphFormat& format, const ParagraphFormat& previous);
    // Whether two paragraphs lie in one row of a table that no other holds.
    bool sameOuterRow(const ParagraphFormat& a, const ParagraphFormat& b) const;
    // Whether the paragraph is in a row that stays one line (no table tags).
    bool joinedInRow(const ParagraphFormat& format) const { return joinsRows_ && format.inTable(); }
    // Empty cells in `row` up to grid column `upTo`.
    void padRow(Entry& row, std::int32_t upTo, std::vector<const ScanTag*>& out) const;
    // The alignment and heading tags of paragraphs with `format`, none inside a row that stays
    // one line.
    const BlockTag* alignOf(const ParagraphFormat& format) const;
    const BlockTag* headingOf(const ParagraphFormat& format) const;
    std::size_t sharedOuterQuotes(const ParagraphFormat& format, const Stack& previous);
    // Whether a rule tags the alignment or heading of paragraphs with `format`.
    bool hasParagraphTags(const ParagraphFormat& format) const;
    // Whether the paragraph at `start` holds nothing but blanks before its end.
    bool blankParagraphAt(std::int32_t start, const ParagraphFormat& format) const;
    void enterParagraph(std::int32_t p);
    // Reads the paragraph's record run and where its text and the paragraph end.
    void findParagraphEnd(std::int32_t p);
    void segmentInText(std::int32_t p);
    void segmentOfEmptyCell();
    void segmentInBreak();
    // The tags of the paragraph after this one (none after the last), worked out once.
    const Stack& upcoming();
    bool closesAtTextEnd();
    std::size_t sharedWith(const Stack& after) const;
    bool linkFollows() const;
    std::u16string readText(std::int32_t from, std::int32_t to) const;
    // Whether the character at p is the tab its reader wrote to end a table cell.
    bool cellSeparatorAt(std::int32_t p) const;

    // Whether the link to `target` over [from, to), whose text is `text`, is written as its
    // own target: a web address that is its text exactly, and no character tag opens inside.
    // (The text holds no bracket then: the address has them encoded.)
    bool linkIsItsText(const PostTarget& target, std::u16string_view text, std::int32_t from, std::int32_t to) const;
    // Whether a link that leads somewhere from a post covers position p.
    bool linkLeadsAt(std::int32_t p) const;

    const Editor& editor_;
    BlockTags& tags_;
    CharacterTagsIn characterTagsIn_;
    bool active_;
    bool joinsRows_;  // tables without table tags: each row one line
    std::int32_t length_;
    std::int64_t shift_ = 0;
    std::int64_t ordinal_ = 0;  // counts paragraphs, for the identity of per-paragraph tags
    std::int64_t lists_ = 0;    // counts the lists opened, for their identity

    ParagraphFormat format_;
    Stack paragraph_;
    std::int32_t textEnd_ = 0;
    std::int32_t paragraphEnd_ = 0;
    // The next paragraph, worked out ahead while the walk is in this one's break.
    bool nextKnown_ = false;
    ParagraphFormat nextFormat_;
    Stack nextParagraph_;
    // The record run holding the paragraph, with its text when its paragraphs are told apart.
    std::int32_t runStart_ = 0;
    std::int32_t runEnd_ = 0;
    std::u16string runText_;
    bool runTextRead_ = false;

    Stack open_;
    Stack wanted_;
    StructureSegment segment_;
    bool changes_ = false;
    std::int32_t labelAt_ = -1;  // where the current paragraph's list label begins, if it has one
    std::vector<RunRecord> labelRuns_;
    bool emptyCell_ = false;     // the paragraph is a cell of no text whose tags are still to come
    std::optional<TableLayout> layout_;  // read where tables are tagged or joined
    // Rows that stay one line: the outermost cell of the current paragraph, whether that cell
    // has shown visible text up to it, and where a break that the scan removes begins.
    TableCell outerCell_;
    bool cellHasText_ = false;
    std::int32_t joinedBreakAt_ = -1;
    const ScanTag* joinedBy_ = nullptr;
    bool literal_ = false;       // the paragraph is in a code block that a rule tags
};

}  // namespace tagwright
