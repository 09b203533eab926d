// SPDX-License-Identifier: MIT
#include "scan/structure_tracker.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "scan/attribute_lookahead.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

bool IsBreak(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

// The CR LF (or lone CR or LF) at the start of `text`: its length.
std::int32_t BreakLength(std::u16string_view text) {
    if (text.empty() || !IsBreak(text[0])) return 0;
    return text.size() > 1 && text[0] == u'\r' && text[1] == u'\n' ? 2 : 1;
}

bool SameCell(const TableCell& a, const TableCell& b) { return a.table == b.table && a.row == b.row && a.column == b.column; }

}  // namespace

StructureTracker::StructureTracker(const Editor& editor, BlockTags& tags, CharacterTagsIn characterTagsIn)
    : editor_(editor),
      tags_(tags),
      characterTagsIn_(std::move(characterTagsIn)),
      active_(tags.active()),
      joinsRows_(active_ && !tags.hasTables()),
      length_(editor.TextLength()) {
    if (active_) layout_.emplace(editor);
}

bool StructureTracker::cellSeparatorAt(std::int32_t p) const {
    std::vector<RunRecord> runs;
    editor_.ReadRuns(static_cast<std::int32_t>(p + shift_), 1, RunFields{.role = true}, runs);
    return !runs.empty() && runs.front().role == TextRole::CellSeparator;
}

std::u16string StructureTracker::readText(std::int32_t from, std::int32_t to) const {
    std::u16string text;
    editor_.AppendText(static_cast<std::int32_t>(from + shift_), static_cast<std::int32_t>(to + shift_), text);
    return text;
}

void StructureTracker::moveTo(std::int32_t p, std::int64_t shift) {
    if (!active_) {
        segment_.end = length_;
        return;
    }
    shift_ = shift;
    if (p >= segment_.end) {
        if (p >= paragraphEnd_) enterParagraph(p);
        if (emptyCell_) {
            segmentOfEmptyCell();
        } else if (p < textEnd_) {
            segmentInText(p);
        } else {
            segmentInBreak();
        }
    }
    changes_ = wanted_ != open_;
}

void StructureTracker::takeChanges(std::vector<const ScanTag*>& out) {
    const auto mismatch = std::mismatch(open_.begin(), open_.end(), wanted_.begin(), wanted_.end());
    const auto kept = static_cast<std::size_t>(mismatch.first - open_.begin());
    for (std::size_t i = open_.size(); i > kept; --i) {
        Entry& entry = open_[i - 1];
        if (entry.layer == Layer::Row) padRow(entry, layout_->width(entry.table), out);
        if (!entry.tag->closing.text.empty()) out.push_back(&entry.tag->closing);
    }
    // The entries kept stay as they are: an open row counts the columns its cells took.
    open_.resize(kept);
    for (std::size_t i = kept; i < wanted_.size(); ++i) {
        const Entry& entry = wanted_[i];
        if (entry.layer == Layer::Cell && !open_.empty() && open_.back().layer == Layer::Row) {
            Entry& row = open_.back();
            padRow(row, entry.column, out);
            row.filled = std::max(row.filled, entry.column + 1);
        }
        out.push_back(&entry.tag->opening);
        open_.push_back(entry);
    }
    changes_ = false;
}

// The columns a merged cell covers come behind it as empty cells, as those of cells without
// text do: the forums' tables have no spans.
void StructureTracker::padRow(Entry& row, std::int32_t upTo, std::vector<const ScanTag*>& out) const {
    const ScanTag* empty = tags_.emptyCell(row.header);
    if (empty == nullptr) return;
    for (; row.filled < upTo; ++row.filled) out.push_back(empty);
}

void StructureTracker::closeAll(std::vector<const ScanTag*>& out) {
    wanted_.clear();
    takeChanges(out);
}

void StructureTracker::enterParagraph(std::int32_t p) {
    const ParagraphFormat format = nextKnown_ ? nextFormat_ : editor_.ParagraphAt(static_cast<std::int32_t>(p + shift_));
    Stack stack = nextKnown_ ? std::move(nextParagraph_) : stackFor(p, format, paragraph_, format_, ordinal_ + 1);
    nextKnown_ = false;
    ++ordinal_;
    format_ = format;
    paragraph_ = std::move(stack);
    findParagraphEnd(p);
    literal_ = format_.isCode() && tags_.code(format_.code.language) != nullptr;
    labelAt_ = -1;
    if (joinedInRow(format_)) {
        const TableCell outer = layout_->outermost(format_.cell);
        cellHasText_ = (SameCell(outer, outerCell_) && cellHasText_) || !blankParagraphAt(p, format_);
        outerCell_ = outer;
    }
    // A cell of nothing but the tab that ends it keeps its tags, so the row keeps its cells.
    emptyCell_ = format_.inTable() && textEnd_ == p && !paragraph_.empty();
    // The label goes also where the paragraph opens no list: the forum draws the list's markers.
    if (listTagged(format_)) labelAt_ = p;
}

std::int32_t StructureTracker::takeListLabel(std::int64_t shift) {
    if (labelAt_ < 0) return 0;
    shift_ = shift;
    const std::int32_t from = labelAt_;
    labelAt_ = -1;
    return labelEnd(from, textEnd_) - from;
}

// The label is the text the reader marked as one, in as many runs as its formats take.
std::int32_t StructureTracker::labelEnd(std::int32_t from, std::int32_t limit) {
    constexpr std::size_t kRunsAtOnce = 4;
    std::int32_t end = blanksBeforeLabel(from, limit);
    while (end < limit) {
        labelRuns_.clear();
        editor_.ReadRuns(static_cast<std::int32_t>(end + shift_), kRunsAtOnce, RunFields{.role = true}, labelRuns_);
        const std::int32_t before = end;
        for (const RunRecord& run : labelRuns_) {
            if (run.role != TextRole::ListLabel) break;
            end = std::min(limit, static_cast<std::int32_t>(run.end - shift_));
        }
        if (end == before || (!labelRuns_.empty() && labelRuns_.back().role != TextRole::ListLabel)) break;
    }
    return end;
}

// Blanks a reader left in front of the label (Google Docs' RTF writes "  {\listtext ...}") go
// with it: where the paragraph's first run is blanks and the next one the label, their end.
std::int32_t StructureTracker::blanksBeforeLabel(std::int32_t from, std::int32_t limit) {
    labelRuns_.clear();
    editor_.ReadRuns(static_cast<std::int32_t>(from + shift_), 2, RunFields{.role = true}, labelRuns_);
    if (labelRuns_.size() < 2 || labelRuns_[0].role == TextRole::ListLabel || labelRuns_[1].role != TextRole::ListLabel) {
        return from;
    }
    const std::int32_t blanksEnd = std::min(limit, static_cast<std::int32_t>(labelRuns_[0].end - shift_));
    const std::u16string text = readText(from, blanksEnd);
    const bool blanks = std::all_of(text.begin(), text.end(), [](char16_t unit) { return IsBlankOrBreak(unit) && !IsBreak(unit); });
    return blanks ? blanksEnd : from;
}

StructureTracker::JoinedBreak StructureTracker::takeJoinedBreak(std::int32_t p) {
    if (joinedBreakAt_ != p) return {};
    joinedBreakAt_ = -1;
    return {paragraphEnd_ - p, joinedBy_};
}

void StructureTracker::findParagraphEnd(std::int32_t p) {
    if (p >= runEnd_) {
        runStart_ = p;
        std::int32_t end = p;
        do {
            end = static_cast<std::int32_t>(editor_.StructureRunEnd(static_cast<std::int32_t>(end + shift_)) - shift_);
        } while (end < length_ && editor_.ParagraphAt(static_cast<std::int32_t>(end + shift_)) == format_);
        runEnd_ = std::min(end, length_);
        runTextRead_ = false;
    }
    // A cell that its reader's separating tab ends leaves the tab between its tags and the next
    // cell's.
    const auto textEndBefore = [&](std::int32_t end, std::u16string_view tail) {
        if (!tail.empty() && tail.back() == u'\t' && format_.inTable() && cellSeparatorAt(end - 1)) return end - 1;
        if (tail.size() == 2 && tail[0] == u'\r' && tail[1] == u'\n') return end - 2;
        return !tail.empty() && IsBreak(tail.back()) ? end - 1 : end;
    };
    if (paragraph_.empty() && !hasParagraphTags(format_) && !listTagged(format_) && !joinedInRow(format_)) {
        // Its paragraphs get no tags of their own: the record run is one piece.
        paragraphEnd_ = runEnd_;
        const std::u16string tail = readText(std::max(runStart_, runEnd_ - 2), runEnd_);
        textEnd_ = std::max(p, textEndBefore(runEnd_, tail));
        return;
    }
    if (!runTextRead_) {
        runText_ = readText(runStart_, runEnd_);
        runTextRead_ = true;
    }
    const std::u16string_view text(runText_);
    const std::size_t from = static_cast<std::size_t>(p - runStart_);
    const std::size_t breakAt = text.find_first_of(u"\r\n", from);
    if (breakAt == std::u16string_view::npos || breakAt + BreakLength(text.substr(breakAt)) >= text.size()) {
        paragraphEnd_ = runEnd_;
        textEnd_ = std::max(p, textEndBefore(runEnd_, text.substr(std::max<std::size_t>(from, text.size() >= 2 ? text.size() - 2 : 0))));
        return;
    }
    textEnd_ = runStart_ + static_cast<std::int32_t>(breakAt);
    paragraphEnd_ = textEnd_ + BreakLength(text.substr(breakAt));
}

void StructureTracker::segmentInText(std::int32_t p) {
    wanted_ = paragraph_;
    segment_.characterTags = !literal_;
    segment_.taggedHeading = headingOf(format_) != nullptr;
    segment_.literal = literal_;
    segment_.end = textEnd_;
    if (!tags_.hasLinks() || literal_) {
        segment_.closesCharacterTags = closesAtTextEnd();
        return;
    }
    const std::int32_t at = static_cast<std::int32_t>(p + shift_);
    const std::int32_t end = std::min<std::int32_t>(textEnd_, static_cast<std::int32_t>(editor_.StructureRunEnd(at) - shift_));
    segment_.end = end;
    const PostTarget target = PostTargetOf(editor_.LinkAt(at));
    // A link's edge inside the paragraph: the tags close where a link tag opens or closes. A
    // link that leads nowhere from a post is its text alone.
    const bool link = target.kind != PostTarget::Kind::None;
    segment_.closesCharacterTags = link || (end < textEnd_ ? linkLeadsAt(end) : closesAtTextEnd());
    if (!link) return;
    std::u16string text = readText(p, end);
    // A link over paragraphs that get no tags of their own still ends at each break.
    const std::size_t breakAt = text.find_first_of(u"\r\n");
    if (breakAt == 0) {
        std::size_t breakEnd = 0;
        while (breakEnd < text.size() && IsBreak(text[breakEnd])) ++breakEnd;
        segment_.end = p + static_cast<std::int32_t>(breakEnd);
        segment_.characterTags = false;
        segment_.closesCharacterTags = true;
        return;
    }
    if (breakAt != std::u16string::npos) {
        segment_.end = p + static_cast<std::int32_t>(breakAt);
        text.resize(breakAt);
        segment_.closesCharacterTags = true;
    }
    const bool self = tags_.hasSelfLinks() && linkIsItsText(target, text, p, segment_.end);
    if (const BlockTag* tag = tags_.link(target, self)) {
        wanted_.push_back({Layer::Link, 0, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(tag)), tag});
    }
}

bool StructureTracker::linkIsItsText(const PostTarget& target, std::u16string_view text, std::int32_t from, std::int32_t to) const {
    if (target.kind != PostTarget::Kind::Web || Utf16ToUtf8(text) != target.address) return false;
    return !characterTagsIn_(from, to, headingOf(format_) != nullptr);
}

bool StructureTracker::linkLeadsAt(std::int32_t p) const {
    return PostTargetOf(editor_.LinkAt(static_cast<std::int32_t>(p + shift_))).kind != PostTarget::Kind::None;
}

// The cell's tags open and close at once, in front of its tab: a segment of no length.
void StructureTracker::segmentOfEmptyCell() {
    emptyCell_ = false;
    wanted_ = paragraph_;
    segment_ = {.end = textEnd_, .characterTags = false, .closesCharacterTags = true, .taggedHeading = false, .literal = false};
}

const StructureTracker::Stack& StructureTracker::upcoming() {
    static const Stack none;
    if (paragraphEnd_ >= length_) return none;
    if (!nextKnown_) {
        nextFormat_ = editor_.ParagraphAt(static_cast<std::int32_t>(paragraphEnd_ + shift_));
        nextParagraph_ = stackFor(paragraphEnd_, nextFormat_, paragraph_, format_, ordinal_ + 1);
        nextKnown_ = true;
    }
    return nextParagraph_;
}

// How many of the paragraph's tags, from the outside, `after` has too.
std::size_t StructureTracker::sharedWith(const Stack& after) const {
    return static_cast<std::size_t>(std::mismatch(paragraph_.begin(), paragraph_.end(), after.begin(), after.end()).first -
                                    paragraph_.begin());
}

// Whether a link begins behind the paragraph's break or tab.
bool StructureTracker::linkFollows() const {
    return paragraphEnd_ < length_ && tags_.hasLinks() && linkLeadsAt(paragraphEnd_);
}

// Whether the tags change over the break or tab behind the paragraph's text: unless this
// text, the break and the next paragraph share every tag (and no link follows).
bool StructureTracker::closesAtTextEnd() {
    const Stack& after = upcoming();
    return wanted_.size() != sharedWith(after) || after.size() != wanted_.size() || linkFollows();
}

void StructureTracker::segmentInBreak() {
    const Stack& after = upcoming();
    wanted_.assign(paragraph_.begin(), paragraph_.begin() + static_cast<std::ptrdiff_t>(sharedWith(after)));
    const bool characterTags = open_ == wanted_ && after == wanted_ && !linkFollows() && !literal_;
    segment_ = {.end = paragraphEnd_,
                .characterTags = characterTags,
                .closesCharacterTags = !characterTags,
                .taggedHeading = false,
                .literal = literal_};
    // A line break inside a row that stays one line goes; the cell's tab stays.
    if (joinedInRow(format_) && paragraphEnd_ < length_ && textEnd_ < paragraphEnd_ && sameOuterRow(format_, nextFormat_) &&
        IsBreak(readText(textEnd_, textEnd_ + 1).front())) {
        joinedBreakAt_ = textEnd_;
        // Inside one cell, only between pieces that show text.
        const bool sameCell = SameCell(layout_->outermost(format_.cell), layout_->outermost(nextFormat_.cell));
        joinedBy_ = sameCell && cellHasText_ && !blankParagraphAt(paragraphEnd_, nextFormat_) ? &tags_.cellJoiner().opening : nullptr;
    }
}

bool StructureTracker::sameOuterRow(const ParagraphFormat& a, const ParagraphFormat& b) const {
    if (!a.inTable() || !b.inTable()) return false;
    const TableCell outerA = layout_->outermost(a.cell);
    const TableCell outerB = layout_->outermost(b.cell);
    return outerA.table == outerB.table && outerA.row == outerB.row;
}

const BlockTag* StructureTracker::rowJoint(std::int32_t start, const ParagraphFormat& format, const ParagraphFormat& previous) {
    const TableCell outer = layout_->outermost(format.cell);
    // The cells the row leaves out in front are empty ones: a separator each.
    if (!sameOuterRow(format, previous)) return outer.column > 0 ? tags_.cellSeparators(outer.column) : nullptr;
    const TableCell before = layout_->outermost(previous.cell);
    if (!SameCell(outer, before)) return tags_.cellSeparators(std::max(1, outer.column - before.column));
    // Cells of one row of a nested table lie in one line: a tab, no break, parts them.
    const bool nextNestedCell = format.cell.table == previous.cell.table && format.cell.row == previous.cell.row &&
                                format.cell.column != previous.cell.column;
    return nextNestedCell && cellHasText_ && !blankParagraphAt(start, format) ? &tags_.cellJoiner() : nullptr;
}

const BlockTag* StructureTracker::alignOf(const ParagraphFormat& format) const {
    return joinedInRow(format) ? nullptr : tags_.align(format.align);
}

const BlockTag* StructureTracker::headingOf(const ParagraphFormat& format) const {
    return joinedInRow(format) ? nullptr : tags_.heading(format.heading);
}

bool StructureTracker::listTagged(const ParagraphFormat& format) const {
    return format.inList() && !joinedInRow(format) && tags_.list(format.list) != nullptr;
}

bool StructureTracker::hasParagraphTags(const ParagraphFormat& format) const {
    return alignOf(format) != nullptr || headingOf(format) != nullptr;
}

// Read in small pieces, as most paragraphs show a visible character at once; the paragraph
// ends at its break, at its cell's tab, or where the record changes.
bool StructureTracker::blankParagraphAt(std::int32_t start, const ParagraphFormat& format) const {
    constexpr std::int32_t kPiece = 32;
    std::int32_t recordEnd = start;
    for (std::int32_t at = start; at < length_;) {
        if (at >= recordEnd) {
            if (at > start && editor_.ParagraphAt(static_cast<std::int32_t>(at + shift_)) != format) return true;
            recordEnd = static_cast<std::int32_t>(editor_.StructureRunEnd(static_cast<std::int32_t>(at + shift_)) - shift_);
        }
        const std::int32_t to = std::min({length_, recordEnd, at + kPiece});
        const std::u16string text = readText(at, to);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i];
            if (IsBreak(unit)) return true;
            if (!ShowsNothing(unit)) return false;
            if (unit == u'\t' && format.inTable() && cellSeparatorAt(at + static_cast<std::int32_t>(i))) return true;
        }
        at = to;
    }
    return true;
}

StructureTracker::Stack StructureTracker::stackFor(std::int32_t start, const ParagraphFormat& format, const Stack& previous,
                                                   const ParagraphFormat& previousFormat, std::int64_t ordinal) {
    Stack stack;
    const auto push = [&](Layer layer, std::int64_t id, const BlockTag* tag) {
        if (tag != nullptr) stack.push_back({layer, 0, id, tag});
    };
    const auto pushQuotes = [&](std::size_t from, std::size_t to) {
        for (std::size_t depth = from; depth < to; ++depth) {
            const Quotation& quote = format.quotes[depth];
            if (const BlockTag* tag = tags_.quote(quote.author)) {
                stack.push_back({Layer::Quote, static_cast<std::int32_t>(depth + 1), quote.id, tag});
            }
        }
    };
    // A table cell, and a paragraph of a list that goes on from the paragraph before, keep
    // outside only the quotations the paragraph before has outside its table and lists, and
    // have the others inside the cell or the item: a quotation in a cell or an item stays there.
    const bool inTaggedTable = format.inTable() && tags_.hasTables();
    const bool inOngoingList = listTagged(format) && previousFormat.inList() &&
                               previousFormat.list.id == format.list.id && previousFormat.inTable() == format.inTable();
    const std::size_t outside = inTaggedTable || inOngoingList ? sharedOuterQuotes(format, previous) : format.quotes.size();
    pushQuotes(0, outside);
    if (inTaggedTable) {
        for (const TableCell& cell : layout_->chain(format.cell)) pushCell(cell, stack);
    } else if (joinedInRow(format)) {
        push(Layer::Separator, ordinal, rowJoint(start, format, previousFormat));
    }
    if (listTagged(format)) {
        const bool blankItem = tags_.item() != nullptr && blankParagraphAt(labelEnd(start, length_), format);
        pushLists(format.list, stack, previous, ordinal, blankItem);
    }
    pushQuotes(outside, format.quotes.size());
    // A code block's lines, blank ones too, are its own; the forum aligns none of them.
    if (const BlockTag* code = format.isCode() ? tags_.code(format.code.language) : nullptr) {
        push(Layer::Code, format.code.id, code);
        return stack;
    }
    // Alignment and heading tags around nothing would show an empty block: such a paragraph is
    // an empty line.
    if (hasParagraphTags(format) && blankParagraphAt(start, format)) return stack;
    push(Layer::Align, ordinal, alignOf(format));
    push(Layer::Heading, ordinal, headingOf(format));
    return stack;
}

// Header cells only in the rows the document marks as header rows.
void StructureTracker::pushCell(const TableCell& cell, Stack& stack) const {
    using Part = BlockTags::TablePart;
    const std::int64_t row = std::int64_t{cell.table} << 32 | static_cast<std::uint32_t>(cell.row);
    const BlockTag* header = cell.headerRow ? tags_.table(Part::Header) : nullptr;
    if (const BlockTag* tag = tags_.table(Part::Table)) stack.push_back({Layer::Table, 0, cell.table, tag});
    if (const BlockTag* tag = tags_.table(Part::Row)) {
        stack.push_back({.layer = Layer::Row, .level = 0, .id = row, .tag = tag, .table = cell.table, .header = cell.headerRow});
    }
    if (const BlockTag* tag = header != nullptr ? header : tags_.table(Part::Cell)) {
        stack.push_back({.layer = Layer::Cell, .level = 0, .id = row * 65536 + cell.column, .tag = tag, .column = cell.column});
    }
}

// How many of the paragraph's quotations, from the outside, are those the previous paragraph has
// outside its table and lists.
std::size_t StructureTracker::sharedOuterQuotes(const ParagraphFormat& format, const Stack& previous) {
    std::size_t shared = 0;
    for (const Entry& entry : previous) {
        if (entry.layer != Layer::Quote || shared >= format.quotes.size()) break;
        const Quotation& quote = format.quotes[shared];
        if (entry.id != quote.id || entry.tag != tags_.quote(quote.author)) break;
        ++shared;
    }
    return shared;
}

void StructureTracker::pushLists(const ListMembership& list, Stack& stack, const Stack& previous, std::int64_t ordinal,
                                 bool blankItem) {
    const BlockTag* listTag = tags_.list(list);
    // The previous paragraph's lists count only where it sits in the same table cell.
    const std::size_t base = stack.size();
    const bool samePlace = previous.size() >= base && std::equal(stack.begin(), stack.end(), previous.begin());
    std::size_t at = samePlace ? base : previous.size();
    for (; at < previous.size() && previous[at].level < list.level &&
           (previous[at].layer == Layer::List || previous[at].layer == Layer::Item);
         ++at) {
        stack.push_back(previous[at]);
    }
    // Levels the document skips get no list of their own: a list directly inside a list is an
    // item of nothing but that list on every forum (phpBB and MyBB draw it, SMF takes no list in
    // a list with a type), so the deeper list nests in the item above it, or stands alone.
    // Another list of the document at this level (two lists in a row) is a list of its own.
    const bool continues = at < previous.size() && previous[at].layer == Layer::List &&
                           previous[at].level == list.level && previous[at].tag == listTag && previous[at].list == list.id;
    const BlockTag* item = tags_.item();
    // An item of nothing but its label and blanks would be an empty marker on the forum: it
    // stays in the item above it (of its own list, else of the list it is nested in), and in
    // front of its list's first item it is a line outside the list.
    if (blankItem && item != nullptr) {
        if (continues) {
            stack.push_back(previous[at]);
            if (at + 1 < previous.size() && previous[at + 1].layer == Layer::Item) stack.push_back(previous[at + 1]);
        }
        return;
    }
    stack.push_back({Layer::List, list.level, continues ? previous[at].id : lists_++, listTag, list.id});
    if (item == nullptr) return;
    // A paragraph that continues its item stays in it: the break before it is the item's.
    const bool sameItem = continues && list.continuesItem && at + 1 < previous.size() &&
                          previous[at + 1].layer == Layer::Item && previous[at + 1].level == list.level;
    stack.push_back(sameItem ? previous[at + 1] : Entry{Layer::Item, list.level, ordinal, item, list.id});
}

}  // namespace tagwright
