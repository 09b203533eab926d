// SPDX-License-Identifier: MIT
#include "formats/html/html_run_emitter.h"

namespace tagwright {
namespace {

bool IsHtmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

}  // namespace

void HtmlRunEmitter::text(std::u16string_view units, const CharFormat& format, bool preformatted) {
    if (preformatted) {
        preformattedText(units, format);
    } else {
        normalText(units, format);
    }
}

// A run of blanks is one space, kept at the end of a paragraph as word processors keep it.
void HtmlRunEmitter::normalText(std::u16string_view units, const CharFormat& format) {
    std::size_t i = 0;
    while (i < units.size()) {
        if (IsHtmlSpace(units[i])) {
            while (i < units.size() && IsHtmlSpace(units[i])) ++i;
            if (lineHasContent_ && !breakOwed_ && !tabOwed_ && !lastWasSpace_) {
                emitStructure();  // a space after a link's end is not in the link
                append(u" ", format);
                lastWasSpace_ = true;
            }
            continue;
        }
        const std::size_t start = i;
        while (i < units.size() && !IsHtmlSpace(units[i])) ++i;
        content(units.substr(start, i - start), format);
    }
}

// Blanks as written; each line end breaks the paragraph.
void HtmlRunEmitter::preformattedText(std::u16string_view units, const CharFormat& format) {
    while (!units.empty()) {
        const std::size_t stop = units.find_first_of(u"\r\n");
        if (stop > 0) content(units.substr(0, stop), format);
        if (stop == std::u16string_view::npos) return;
        const bool crLf = units[stop] == u'\r' && stop + 1 < units.size() && units[stop + 1] == u'\n';
        units.remove_prefix(stop + (crLf ? 2 : 1));
        lineBreak(format);
    }
}

void HtmlRunEmitter::content(std::u16string_view units, const CharFormat& format) {
    payDebts(format);
    emitStructure();
    append(units, format);
    lineHasContent_ = true;
    rowHasContent_ = true;
    lastWasSpace_ = false;
}

void HtmlRunEmitter::payDebts(const CharFormat& format) {
    if (breakOwed_) {
        breakOwed_ = false;
        emitBreak(breakFormat_);
    }
    if (tabOwed_) {
        tabOwed_ = false;
        // The tab ends the cell in front of it.
        CharFormat tab = format;
        tab.role = TextRole::CellSeparator;
        append(u"\t", tab);
        emitText();
        sink_.cellBoundary();
        reported_ = ParagraphFormat{};
        lineHasContent_ = true;
        rowHasContent_ = true;
    }
}

void HtmlRunEmitter::emitStructure() {
    if (!(structure_ == reported_)) {
        emitText();
        sink_.paragraphFormat(structure_);
        reported_ = structure_;
    }
    if (link_ != reportedLink_) {
        emitText();
        sink_.link(link_);
        reportedLink_ = link_;
    }
}

// A block ends the paragraph before it, unless nothing is in it yet or a cell just began.
void HtmlRunEmitter::blockBoundary(const CharFormat& format) {
    lastWasSpace_ = false;
    if (lineHasContent_ && !breakOwed_ && !tabOwed_) {
        breakOwed_ = true;
        breakFormat_ = format;
    }
}

// The break is owed, so a <br> that ends a paragraph adds no empty one; two in a row do.
void HtmlRunEmitter::lineBreak(const CharFormat& format) {
    payDebts(format);
    breakOwed_ = true;
    breakFormat_ = format;
    lineHasContent_ = false;
    lastWasSpace_ = false;
}

void HtmlRunEmitter::rowStart(const CharFormat& format) {
    blockBoundary(format);
    rowHasContent_ = false;
}

// Empty cells at a row's end give no tab either; the row still ends its line, so the next row
// or block does not run on behind a tab.
void HtmlRunEmitter::rowEnd(const CharFormat& format) {
    tabOwed_ = false;
    blockBoundary(format);
}

// A cell after the first is one tab from the one before, in place of any paragraph end
// inside that cell; empty cells give no tab of their own, as in RTF.
void HtmlRunEmitter::cellStart(bool firstInRow) {
    lastWasSpace_ = false;
    if (firstInRow) return;
    if (rowHasContent_) breakOwed_ = false;
    tabOwed_ = true;
}

void HtmlRunEmitter::finish() { emitText(); }

void HtmlRunEmitter::append(std::u16string_view units, const CharFormat& format) {
    if (!(format == textFormat_)) {
        emitText();
        textFormat_ = format;
    }
    text_.append(units);
}

void HtmlRunEmitter::emitText() {
    if (text_.empty()) return;
    sink_.text(text_, textFormat_);
    text_.clear();
}

void HtmlRunEmitter::emitBreak(const CharFormat& format) {
    emitText();
    sink_.paragraphBreak(format);
    reported_ = ParagraphFormat{};
    lineHasContent_ = false;
    lastWasSpace_ = false;
}

}  // namespace tagwright
