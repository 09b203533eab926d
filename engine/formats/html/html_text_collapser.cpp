// SPDX-License-Identifier: MIT
#include "formats/html/html_text_collapser.h"

namespace tagwright {
namespace {

bool IsHtmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

}  // namespace

void HtmlTextCollapser::text(std::u16string_view units, const CharFormat& format, bool preformatted) {
    if (preformatted) {
        preformattedText(units, format);
    } else {
        normalText(units, format);
    }
}

// A run of blanks is one space, kept at the end of a paragraph as word processors keep it.
void HtmlTextCollapser::normalText(std::u16string_view units, const CharFormat& format) {
    std::size_t i = 0;
    while (i < units.size()) {
        if (IsHtmlSpace(units[i])) {
            while (i < units.size() && IsHtmlSpace(units[i])) ++i;
            if (structure_.lineContinues() && !lastWasSpace_) {
                // A space after a link's end is not in the link: the structure goes first.
                structure_.beforeText([&] { return format; });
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
void HtmlTextCollapser::preformattedText(std::u16string_view units, const CharFormat& format) {
    while (!units.empty()) {
        const std::size_t stop = units.find_first_of(u"\r\n");
        if (stop > 0) content(units.substr(0, stop), format);
        if (stop == std::u16string_view::npos) return;
        const bool crLf = units[stop] == u'\r' && stop + 1 < units.size() && units[stop + 1] == u'\n';
        units.remove_prefix(stop + (crLf ? 2 : 1));
        lineBreak(format);
    }
}

void HtmlTextCollapser::content(std::u16string_view units, const CharFormat& format) {
    structure_.beforeText([&] { return format; });
    append(units, format);
    lastWasSpace_ = false;
}

// A block ends the paragraph before it, unless nothing is in it yet or a cell just began.
void HtmlTextCollapser::blockBoundary(const CharFormat& format) {
    lastWasSpace_ = false;
    structure_.paragraphEnd(format);
}

// The break waits, so a <br> that ends a paragraph adds no empty one; two in a row do.
void HtmlTextCollapser::lineBreak(const CharFormat& format) {
    structure_.lineBreak(format);
    lastWasSpace_ = false;
}

void HtmlTextCollapser::rowStart(const CharFormat& format) {
    blockBoundary(format);
    structure_.rowStart();
}

// Empty cells at a row's end give no tab either; the row still ends its line, so the next row
// or block does not run on behind a tab.
void HtmlTextCollapser::rowEnd(const CharFormat& format) {
    lastWasSpace_ = false;
    structure_.rowEnd(format);
}

// A cell after the first ends the one before it, in place of any paragraph end inside that
// cell; the blanks between the two are the first's, as they always were.
void HtmlTextCollapser::cellStart(bool firstInRow) {
    lastWasSpace_ = false;
    if (!firstInRow) structure_.cellEnd();
}

void HtmlTextCollapser::append(std::u16string_view units, const CharFormat& format) {
    if (!(format == textFormat_)) {
        flush();
        textFormat_ = format;
    }
    text_.append(units);
}

void HtmlTextCollapser::flush() {
    if (text_.empty()) return;
    sink_.text(text_, textFormat_);
    text_.clear();
}

}  // namespace tagwright
