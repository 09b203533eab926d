// SPDX-License-Identifier: MIT
#include "formats/reading/structure_emitter.h"

namespace tagwright {

void StructureEmitter::paragraphStart() {
    if (heldBreak_) emitHeldBreak();
}

void StructureEmitter::paragraphEnd(const CharFormat& mark) {
    if (breaks_ == Breaks::WithNextText) {
        if (lineContinues()) hold(mark);
        heldIsLineBreak_ = false;  // a line break that ends a block ends its paragraph
        return;
    }
    paragraphStart();
    afterLineBreak_ = false;
    paragraph_.reset();
    lastMark_ = mark;
    if (cellDepth_ > 0) {
        hold(mark);
    } else {
        emitBreak(mark);
    }
}

void StructureEmitter::lineBreak(const CharFormat& format) {
    if (breaks_ == Breaks::WithNextText) {
        // Held, so that a line break that ends a block adds no empty paragraph.
        if (heldBreak_) emitHeldBreak();
        if (cellTabPending_) endCellWithTab(format);
        hold(format);
        heldIsLineBreak_ = true;
        lineHasText_ = false;
        return;
    }
    paragraphStart();
    if (paragraph_ && paragraph_->spaceAfterTwips > 0 && !cellTabPending_) {
        text_.flush();
        sink_.paragraphFormat(withoutSpaceAfter(lineFormat(*paragraph_)));
    }
    emitBreak(format);
    afterLineBreak_ = true;
    if (paragraph_) sink_.paragraphFormat(lineFormat(*paragraph_));
}

void StructureEmitter::paragraphFormat(const ParagraphFormat& format) {
    paragraph_ = format;
    if (breaks_ == Breaks::WithNextText) {
        structurePending_ = true;
        return;
    }
    if (cellTabPending_) {
        heldFormat_ = format;
        return;
    }
    text_.flush();
    sink_.paragraphFormat(lineFormat(format));
}

ParagraphFormat StructureEmitter::lineFormat(ParagraphFormat format) const {
    if (afterLineBreak_ && format.inList()) format.list.continuesItem = true;
    if (afterLineBreak_) format.spaceBeforeTwips = 0;
    return format;
}

ParagraphFormat StructureEmitter::withoutSpaceAfter(ParagraphFormat format) {
    format.spaceAfterTwips = 0;
    return format;
}

void StructureEmitter::link(std::string_view url) {
    link_ = url;
    if (breaks_ == Breaks::WithNextText) {
        structurePending_ = true;
    } else {
        reportLink();
    }
}

void StructureEmitter::openLink(std::string target) {
    if (target.empty() && !links_.empty()) target = links_.back();
    links_.push_back(std::move(target));
    link(links_.back());
}

void StructureEmitter::closeLink() {
    if (links_.empty()) return;
    links_.pop_back();
    link(links_.empty() ? std::string_view() : std::string_view(links_.back()));
}

void StructureEmitter::cellEnd() {
    if (cellDepth_ > 0) --cellDepth_;
    afterLineBreak_ = false;
    // With Breaks::WithNextText a break waiting while the row has no text yet is the one in
    // front of the row, which stays; otherwise it ends the cell's last paragraph.
    if (breaks_ == Breaks::AtParagraphEnd || rowHasText_) heldBreak_.reset();
    heldFormat_.reset();
    cellTabPending_ = true;
}

void StructureEmitter::rowEnd() { rowEnd(lastMark_); }

// A tab after the row's last cell would begin the next line: it is dropped.
void StructureEmitter::rowEnd(const CharFormat& mark) {
    if (breaks_ == Breaks::WithNextText) {
        cellTabPending_ = false;
        paragraphEnd(mark);
        return;
    }
    heldBreak_.reset();
    emitBreak(mark);
}

void StructureEmitter::rowSpanKnown(const TableCell& cell) {
    text_.flush();
    sink_.rowSpanKnown(cell);
}

void StructureEmitter::finish() { text_.flush(); }

// A tab owed before the break would begin the next line: it goes with the break.
void StructureEmitter::hold(const CharFormat& mark) {
    heldBreak_ = mark;
    cellTabPending_ = false;
    heldFormat_.reset();
    text_.lineEnds();
}

// The break held for a paragraph goes before the text after it, and before a tab owed since.
void StructureEmitter::emitHeldBreak() {
    const CharFormat format = std::move(*heldBreak_);
    heldBreak_.reset();
    if (heldIsLineBreak_ && reported_.spaceAfterTwips > 0) {
        text_.flush();
        reported_ = withoutSpaceAfter(reported_);
        sink_.paragraphFormat(reported_);
    }
    afterLineBreak_ = heldIsLineBreak_;
    heldIsLineBreak_ = false;
    breakGoesOut(format);
}

void StructureEmitter::emitBreak(const CharFormat& format) {
    breakGoesOut(format);
    cellTabPending_ = false;
    heldFormat_.reset();
}

void StructureEmitter::breakGoesOut(const CharFormat& format) {
    text_.flush();
    sink_.paragraphBreak(format);
    text_.lineEnds();
    lineHasText_ = false;
    reported_ = ParagraphFormat{};
    if (breaks_ == Breaks::WithNextText) structurePending_ = true;
}

// The tab ends the cell in front of it; the paragraph format waiting behind it is the next cell's.
void StructureEmitter::endCellWithTab(CharFormat format) {
    text_.flush();
    format.role = TextRole::CellSeparator;
    sink_.text(u"\t", format);
    sink_.cellBoundary();
    cellTabPending_ = false;
    lineHasText_ = true;
    rowHasText_ = true;
    reported_ = ParagraphFormat{};
    if (heldFormat_) sink_.paragraphFormat(*heldFormat_);
    heldFormat_.reset();
    if (breaks_ == Breaks::WithNextText) structurePending_ = true;
}

void StructureEmitter::reportStructure() {
    structurePending_ = false;
    if (paragraph_ && !(lineFormat(*paragraph_) == reported_)) {
        text_.flush();
        reported_ = lineFormat(*paragraph_);
        sink_.paragraphFormat(reported_);
    }
    reportLink();
}

void StructureEmitter::reportLink() {
    if (link_ == reportedLink_) return;
    text_.flush();
    reportedLink_ = link_;
    sink_.link(link_);
}

}  // namespace tagwright
