// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "formats/reading/run_gatherer.h"
#include "formats/reading/structure_emitter.h"
#include "model/char_format.h"
#include "model/run_sink.h"

namespace tagwright {

// HTML text as a word processor lays it out: blanks collapse to one space, dropped at the
// start of a paragraph and kept at its end; in preformatted text each line end breaks the
// line. Gathers the text into runs of one format; blocks, rows and cells go through
// structure(), the one emitter every reader shares, with breaks that wait for the text after
// them.
class HtmlTextCollapser final : public RunGatherer {
public:
    explicit HtmlTextCollapser(RunSink& sink) : sink_(sink), structure_(sink, *this, StructureEmitter::Breaks::WithNextText) {}

    StructureEmitter& structure() { return structure_; }
    void text(std::u16string_view units, const CharFormat& format, bool preformatted);
    // A block element begins or ends: the paragraph before it ends.
    void blockBoundary(const CharFormat& format);
    // <br>, or a line end of preformatted text.
    void lineBreak(const CharFormat& format);
    void rowStart(const CharFormat& format);
    void rowEnd(const CharFormat& format);
    void cellStart(bool firstInRow);

    void flush() override;

private:
    void normalText(std::u16string_view units, const CharFormat& format);
    void preformattedText(std::u16string_view units, const CharFormat& format);
    void content(std::u16string_view units, const CharFormat& format);
    void append(std::u16string_view units, const CharFormat& format);

    RunSink& sink_;
    std::u16string text_;  // text not yet handed on, all in textFormat_
    CharFormat textFormat_;
    bool lastWasSpace_ = false;
    StructureEmitter structure_;
};

}  // namespace tagwright
