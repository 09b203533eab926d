// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/reading/run_gatherer.h"
#include "model/char_format.h"
#include "model/paragraph_format.h"
#include "model/run_sink.h"

namespace tagwright {

// The structure every reader gives the run stream, around the text its gatherer builds:
// paragraphs, tables laid out as word processors read RTF (a tab between cells, marked as a
// cell separator, a paragraph break after each row, no break after a cell's last paragraph),
// links and paragraph formats. A break or a cell's tab that waits goes out with the text after
// it; nothing waiting trails the document.
class StructureEmitter {
public:
    enum class Breaks : std::uint8_t {
        // Word processors' paragraphs: each ends where the document ends it, empty ones too;
        // inside a table cell the break waits, and is dropped when the cell ends right after it.
        AtParagraphEnd,
        // HTML's blocks: a paragraph ends only where text follows it, so that no block makes an
        // empty paragraph of its own (two line breaks in a row do); the paragraph format and
        // link in effect go out with that text, as they would land on the paragraph before a
        // waiting break otherwise.
        WithNextText,
    };

    StructureEmitter(RunSink& sink, RunGatherer& text, Breaks breaks = Breaks::AtParagraphEnd)
        : sink_(sink), text_(text), breaks_(breaks) {}

    // Before each piece of text: what waits for it goes out. `tabFormat()` gives the format of
    // a cell's tab, the text's own (its Latin set); it is asked only when a tab waits.
    // Inline: called for every piece of text.
    template <class TabFormat>
    void beforeText(const TabFormat& tabFormat) {
        if (heldBreak_) emitHeldBreak();
        if (cellTabPending_) endCellWithTab(tabFormat());
        if (structurePending_) reportStructure();
        lineHasText_ = true;
        rowHasText_ = true;
    }
    // Text has gone out on this line and nothing waits before more: a blank here is kept.
    bool lineContinues() const { return lineHasText_ && !heldBreak_ && !cellTabPending_; }
    bool cellTabPending() const { return cellTabPending_; }

    // A paragraph begins: a break held for the one before goes out.
    void paragraphStart();
    // The paragraph ends, its mark in `mark` (see Breaks).
    void paragraphEnd(const CharFormat& mark);
    // A break inside a paragraph (a line or page break): the next line keeps the paragraph's
    // format, and in a list continues the item rather than starting one. Never held for a
    // cell's end; with Breaks::WithNextText it waits for text.
    void lineBreak(const CharFormat& format);
    // The format of the paragraph now open, and of the lines its line breaks begin. In a cell
    // whose text has not begun (its tab has not set it apart yet) it waits for that text, and
    // goes when the cell stays empty.
    void paragraphFormat(const ParagraphFormat& format);
    // The link the text from here on is in; empty for none.
    void link(std::string_view url);
    // Links nest as the elements that make them do: the text from openLink on is in `target`
    // until its closeLink. An empty target (a field of another kind, a link without one)
    // keeps the link around it.
    void openLink(std::string target);
    void closeLink();

    // Paragraphs between cellStart and cellEnd are in a cell (see Breaks::AtParagraphEnd).
    void cellStart() { ++cellDepth_; }
    // The cell ends: the tab that ends it waits for the next text. Empty cells give no tab of
    // their own: one tab parts two cells with text.
    void cellEnd();
    // A table row begins (Breaks::WithNextText: where the row's text begins counts).
    void rowStart() { rowHasText_ = false; }
    // The row ends its line, with a break in the format of the last paragraph mark, or `mark`.
    void rowEnd();
    void rowEnd(const CharFormat& mark);
    // A vertical merge ended: its first cell spans cell.rowSpan rows.
    void rowSpanKnown(const TableCell& cell);
    // Hands on the text gathered; the stream is complete afterwards.
    void finish();

private:
    void hold(const CharFormat& mark);
    void emitHeldBreak();
    void emitBreak(const CharFormat& format);
    void breakGoesOut(const CharFormat& format);
    void endCellWithTab(CharFormat format);
    void reportStructure();
    void reportLink();
    // `format` as the sink gets it: the lines after a line break continue their list item, and
    // the space before the paragraph is the first line's; a line a line break ends leaves the
    // space after it to the paragraph's last line.
    ParagraphFormat lineFormat(ParagraphFormat format) const;
    static ParagraphFormat withoutSpaceAfter(ParagraphFormat format);

    RunSink& sink_;
    RunGatherer& text_;
    const Breaks breaks_;
    std::optional<CharFormat> heldBreak_;
    bool cellTabPending_ = false;
    bool structurePending_ = false;  // Breaks::WithNextText: the format or link may differ from the sink's
    bool lineHasText_ = false;       // text (or a cell's tab) went out since the last break
    bool rowHasText_ = false;
    bool heldIsLineBreak_ = false;  // the break held ends a line, not its paragraph
    bool afterLineBreak_ = false;   // the paragraph open has had a line break
    int cellDepth_ = 0;
    CharFormat lastMark_;
    std::optional<ParagraphFormat> paragraph_;  // of the paragraph open in the source
    std::optional<ParagraphFormat> heldFormat_;  // waiting behind a cell's tab
    ParagraphFormat reported_;                   // what the sink has for the paragraph it has open
    std::vector<std::string> links_;             // open, innermost last
    std::string link_;                           // of the text from here on
    std::string reportedLink_;                   // what the sink has
};

}  // namespace tagwright
