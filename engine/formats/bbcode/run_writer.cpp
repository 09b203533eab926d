// SPDX-License-Identifier: MIT
#include "formats/bbcode/run_writer.h"

namespace tagwright {

bool IsBlock(StructureTag tag) {
    return tag == StructureTag::Align || tag == StructureTag::Heading || tag == StructureTag::List ||
           tag == StructureTag::OpenItem || tag == StructureTag::ClosedItem || tag == StructureTag::Table ||
           tag == StructureTag::Quote || tag == StructureTag::Code;
}

RunWriter::RunWriter(RunSink& sink, std::int32_t baseSizePoints, bool textBeginsItem) : sink_(sink), textBeginsItem_(textBeginsItem) {
    base_.heightTwips = baseSizePoints * 20;
    format_ = base_;
}

void RunWriter::text(std::u16string_view units) {
    if (units.empty() || betweenCells()) {
        return;
    }
    if (breakOwed_) {
        paragraphBreak();
    }
    if (textBeginsItem_ && !lineBeginsItem_ && units.find_first_not_of(u" \t") != std::u16string_view::npos) {
        if (const Handle list = innermost(List); list != kNoTag && !active_[list].holdsItem) {
            listHoldsItem();
            lineBeginsItem_ = true;
            stale_ = true;
        }
    }
    syncStructure();
    sink_.text(units, format());
    paragraphHasText_ = true;
}

void RunWriter::paragraphBreak() {
    if (!paragraphHasText_ && !emptyCellSent_) {
        syncStructure();
    }
    sink_.paragraphBreak(format());
    startParagraph();
    lineHasCell_ = false;
}

RunWriter::Handle RunWriter::open(const TagEffect& effect, std::string selfTarget) {
    const StructureTag tag = effect.structure;
    if (IsBlock(tag) && paragraphHasText_) {
        paragraphBreak();
    }
    if (tag == StructureTag::OpenItem || tag == StructureTag::ClosedItem) {
        listHoldsItem();
        lineBeginsItem_ = true;
        stale_ = true;
    }
    if (tag == StructureTag::OpenItem) {
        return kNoTag;  // it only begins its item's line
    }
    if (tag == StructureTag::Table) {
        tables_.push_back({nextTable_++});
    } else if (tag == StructureTag::Row && !tables_.empty()) {
        if (lineHasCell_ || paragraphHasText_) {
            paragraphBreak();
        }
        ++tables_.back().row;
        tables_.back().column = -1;
    } else if (tag == StructureTag::Cell && !tables_.empty()) {
        if (++tables_.back().column > 0) {
            // The tab belongs to the cell in front of it, whose record is already out; it is
            // the reader's, as the document readers mark theirs.
            syncLink();
            CharFormat separator = format();
            separator.role = TextRole::CellSeparator;
            sink_.text(u"\t", separator);
            sink_.cellBoundary();
            startParagraph();
        }
        lineHasCell_ = true;
    }
    const Handle handle = static_cast<Handle>(active_.size());
    Active open{&effect, tag == StructureTag::SelfLink ? std::move(selfTarget) : effect.link, nextSerial_++};
    if (tag == StructureTag::Cell && !tables_.empty()) {
        open.cell = TableCell{.table = tables_.back().index, .row = tables_.back().row, .column = tables_.back().column};
        stacks_[Cell].push_back(handle);
    }
    active_.push_back(std::move(open));
    for (std::size_t bit = 0; bit < styleCounts_.size(); ++bit) {
        styleCounts_[bit] += (effect.styles >> bit) & 1;
    }
    if (effect.color) stacks_[Color].push_back(handle);
    if (effect.heightTwips) stacks_[Size].push_back(handle);
    if (effect.family) stacks_[Family].push_back(handle);
    switch (tag) {
        case StructureTag::Link:
        case StructureTag::SelfLink: stacks_[Link].push_back(handle); break;
        case StructureTag::Align: stacks_[Align].push_back(handle); break;
        case StructureTag::Heading: stacks_[Heading].push_back(handle); break;
        case StructureTag::Quote: stacks_[Quote].push_back(handle); break;
        case StructureTag::Code: stacks_[Code].push_back(handle); break;
        case StructureTag::List:
            // A list right inside a list is in an item of the outer one: the forum's own, or,
            // where no item has begun, the one a forum that wraps text in an item wraps it in.
            if (textBeginsItem_) listHoldsItem();
            stacks_[List].push_back(handle);
            listId_ += listLevel_ == 0 ? 1 : 0;
            ++listLevel_;
            break;
        case StructureTag::Cell:
        case StructureTag::Table:
        case StructureTag::Row: stacks_[Layout].push_back(handle); break;
        default: break;
    }
    stale_ = true;
    return handle;
}

void RunWriter::close(Handle tag) {
    if (tag == kNoTag) {
        return;  // an open list item, which closes nothing
    }
    Active& closing = active_[tag];
    const TagEffect& effect = *closing.effect;
    if (effect.structure == StructureTag::Cell && !tables_.empty()) recordEmptyCell(closing.cell);
    closing.closed = true;
    for (std::size_t bit = 0; bit < styleCounts_.size(); ++bit) {
        styleCounts_[bit] -= (effect.styles >> bit) & 1;
    }
    listLevel_ -= effect.structure == StructureTag::List ? 1 : 0;
    // Closed tags leave at the inside end; one closed further in waits until it is there.
    while (!active_.empty() && active_.back().closed) {
        const Handle last = static_cast<Handle>(active_.size() - 1);
        for (std::vector<Handle>& stack : stacks_) {
            if (!stack.empty() && stack.back() == last) stack.pop_back();
        }
        active_.pop_back();
    }
    if (effect.structure == StructureTag::Table && !tables_.empty()) {
        tables_.pop_back();
    }
    breakOwed_ = breakOwed_ || (IsBlock(effect.structure) && paragraphHasText_);
    stale_ = true;
}

RunWriter::Handle RunWriter::innermost(Attribute attribute) const {
    std::vector<Handle>& stack = stacks_[attribute];
    while (!stack.empty() && active_[stack.back()].closed) {
        stack.pop_back();
    }
    return stack.empty() ? kNoTag : stack.back();
}

void RunWriter::update() const {
    if (!stale_) return;
    stale_ = false;
    format_ = base_;
    if (const Handle tag = innermost(Color); tag != kNoTag) {
        const TColor color = *active_[tag].effect->color;
        format_.foreground = color == clWindowText ? Color::Automatic() : Color::Rgb(static_cast<std::uint32_t>(color));
    }
    if (const Handle tag = innermost(Size); tag != kNoTag) format_.heightTwips = *active_[tag].effect->heightTwips;
    if (const Handle tag = innermost(Family); tag != kNoTag) format_.family = *active_[tag].effect->family;
    format_.bold = styleCounts_[0] > 0;
    format_.italic = styleCounts_[1] > 0;
    format_.underline = styleCounts_[2] > 0;
    format_.strikeout = styleCounts_[3] > 0;
    block_ = ParagraphFormat{};
    if (const Handle tag = innermost(Align); tag != kNoTag) block_.align = active_[tag].effect->block.align;
    if (const Handle tag = innermost(Heading); tag != kNoTag) block_.heading = active_[tag].effect->block.heading;
    if (const Handle tag = innermost(List); tag != kNoTag) {
        block_.list.kind = active_[tag].effect->block.list.kind;
        block_.list.style = active_[tag].effect->block.list.style;
        block_.list.level = listLevel_;
        block_.list.id = listId_;
        block_.list.continuesItem = !lineBeginsItem_;
    }
    if (const Handle tag = innermost(Cell); tag != kNoTag) block_.cell = active_[tag].cell;
    // Every open quotation, outermost first; each tag is a quotation of its own.
    for (const Handle tag : stacks_[Quote]) {
        if (active_[tag].closed) continue;
        block_.quotes.push_back(active_[tag].effect->block.quotes.front());
        block_.quotes.back().id = static_cast<std::int32_t>(active_[tag].serial);
    }
    if (const Handle tag = innermost(Code); tag != kNoTag) {
        block_.code = active_[tag].effect->block.code;
        block_.code.id = static_cast<std::int32_t>(active_[tag].serial);
    }
}

const CharFormat& RunWriter::format() const {
    update();
    return format_;
}

const ParagraphFormat& RunWriter::block() const {
    update();
    return block_;
}

// The link is kept once, by its tag, however many tags open inside it.
const std::string& RunWriter::link() const {
    static const std::string kNoLink;
    const Handle tag = innermost(Link);
    return tag == kNoTag ? kNoLink : active_[tag].link;
}

// Text inside a row and outside its cells is the layout between them, which no forum shows.
bool RunWriter::betweenCells() const {
    const Handle tag = innermost(Layout);
    return tag != kNoTag && active_[tag].effect->structure == StructureTag::Row;
}

void RunWriter::listHoldsItem() {
    if (const Handle list = innermost(List); list != kNoTag) active_[list].holdsItem = true;
}

void RunWriter::startParagraph() {
    stale_ = stale_ || lineBeginsItem_;
    lineBeginsItem_ = false;
    paragraphHasText_ = false;
    emptyCellSent_ = false;
    breakOwed_ = false;
    sentBlock_ = ParagraphFormat{};
}

// The link's text is compared only when another tag's link is current, so a long link with
// many tags inside it is compared once.
void RunWriter::syncLink() {
    const Handle tag = innermost(Link);
    const std::uint64_t serial = tag == kNoTag ? 0 : active_[tag].serial;
    if (serial == sentLinkTag_) {
        return;
    }
    sentLinkTag_ = serial;
    if (link() != sentLink_) {
        sink_.link(link());
        sentLink_ = link();
    }
}

void RunWriter::recordEmptyCell(const TableCell& cell) {
    if (paragraphHasText_) return;
    ParagraphFormat record;
    record.cell = cell;
    if (record == sentBlock_) return;
    sink_.paragraphFormat(record);
    sentBlock_ = record;
    emptyCellSent_ = true;
}

// The link and the paragraph's record go out before the text they hold; a break keeps the
// link open, so a link reopened on the next line goes on across it.
void RunWriter::syncStructure() {
    syncLink();
    if (!(block() == sentBlock_)) {
        sink_.paragraphFormat(block());
        sentBlock_ = block();
    }
}

}  // namespace tagwright
