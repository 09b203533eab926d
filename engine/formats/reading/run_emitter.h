// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/reading/script_formats.h"
#include "model/char_format.h"
#include "model/run_sink.h"

namespace tagwright {

// The run emission the markup readers share: text split by script class into runs of one
// format, paragraphs, and tables laid out as the RTF reader lays them out (a tab between cells,
// a paragraph break after each row, no break after a cell's last paragraph), with the
// structure the run stream carries beside them.
class RunEmitter {
public:
    explicit RunEmitter(RunSink& sink) : sink_(sink) {}

    // Text holding no CR or LF. Hidden text is dropped.
    void text(std::u16string_view units, const ScriptFormats& formats);
    void paragraphStart();
    // Inside a table cell the break waits: it is dropped when the cell ends right after it.
    void paragraphEnd(const ScriptFormats& mark);
    // A break inside a paragraph (a line or page break): never held.
    void lineBreak(const ScriptFormats& formats);
    void cellStart() { ++cellDepth_; }
    void cellEnd();
    // Links nest as the elements that make them do: the text from openLink on is in `target`
    // until its closeLink. An empty target (a field of another kind, a link without one)
    // keeps the link around it.
    void openLink(std::string target);
    void closeLink();
    // The format of the paragraph now open, and of the lines its line breaks begin. In a cell
    // whose text has not begun (no tab set it apart yet) it waits for that text, and goes when
    // the cell stays empty.
    void paragraphFormat(const ParagraphFormat& format);
    void rowEnd();
    // A vertical merge ended: its first cell spans cell.rowSpan rows.
    void rowSpanKnown(const TableCell& cell) {
        flushText();
        sink_.rowSpanKnown(cell);
    }
    // Emits what is held; the stream is complete afterwards.
    void finish();

private:
    void append(std::u16string_view units, ScriptClass script, const ScriptFormats& formats);
    void flushText();
    void emitBreak(const CharFormat& format);
    void link(std::string_view url);

    RunSink& sink_;
    std::u16string text_;
    CharFormat textFormat_;
    std::optional<ScriptClass> lastStrong_;  // in the paragraph so far
    std::optional<CharFormat> heldBreak_;
    std::optional<ParagraphFormat> heldFormat_;
    std::optional<ParagraphFormat> paragraph_;  // of the paragraph open in the source
    std::vector<std::string> links_;  // open, innermost last
    std::string link_;                // what the sink has
    CharFormat lastMark_;
    int cellDepth_ = 0;
    bool cellTabPending_ = false;
};

}  // namespace tagwright
