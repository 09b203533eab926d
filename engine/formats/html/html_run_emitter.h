// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "model/char_format.h"
#include "model/paragraph_format.h"
#include "model/run_sink.h"

namespace tagwright {

// Turns HTML text and structure into the run stream as a word processor lays it out:
// blanks collapse to one space and are dropped at the start of a paragraph; block elements
// are paragraphs, never empty ones of their own; <br> breaks the line; table cells are
// separated by one tab and rows are paragraphs, as the RTF reader reads tables. Breaks and
// tabs are owed until text follows, so nothing trails the document. The structure and link in
// effect go out with the text that follows them.
class HtmlRunEmitter {
public:
    explicit HtmlRunEmitter(RunSink& sink) : sink_(sink) {}

    void text(std::u16string_view units, const CharFormat& format, bool preformatted);
    void blockBoundary(const CharFormat& format);
    void lineBreak(const CharFormat& format);
    void rowStart(const CharFormat& format);
    void rowEnd(const CharFormat& format);
    void cellStart(bool firstInRow);
    void setStructure(const ParagraphFormat& structure) { structure_ = structure; }
    void setLink(std::string_view url) { link_ = url; }
    // Hands on the text still held.
    void finish();

private:
    void normalText(std::u16string_view units, const CharFormat& format);
    void preformattedText(std::u16string_view units, const CharFormat& format);
    void content(std::u16string_view units, const CharFormat& format);
    void payDebts(const CharFormat& format);
    void append(std::u16string_view units, const CharFormat& format);
    void emitText();
    void emitBreak(const CharFormat& format);
    void emitStructure();

    RunSink& sink_;
    std::u16string text_;  // text not yet handed on, all in textFormat_
    CharFormat textFormat_;
    CharFormat breakFormat_;      // the format of the owed break
    bool lineHasContent_ = false;  // the current paragraph holds text (or a cell's tab)
    bool rowHasContent_ = false;
    bool lastWasSpace_ = false;
    bool breakOwed_ = false;
    bool tabOwed_ = false;
    ParagraphFormat structure_;  // of the text from here on
    ParagraphFormat reported_;   // what the sink has for the paragraph it has open
    std::string link_;           // of the text from here on
    std::string reportedLink_;
};

}  // namespace tagwright
