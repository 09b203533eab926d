// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "formats/rtf/rtf_char_props.h"
#include "formats/rtf/rtf_document_tables.h"
#include "model/run_sink.h"

namespace tagwright::rtf {

// Gathers text of equal properties into one run and hands each run to the sink with its
// format, built only then.
class RunEmitter {
public:
    RunEmitter(RunSink& sink, const DocumentTables& tables) : sink_(sink), tables_(tables) { text_.reserve(256); }

    // Inline: called for every piece of text.
    void append(std::u16string_view units, const RunProps& props) {
        if (!(props == textProps_)) {
            flush();
            textProps_ = props;
        }
        text_.append(units);
    }
    void paragraphBreak(const RunProps& props);
    // Structure goes to the sink behind the text gathered so far.
    void link(std::string_view url) {
        flush();
        sink_.link(url);
    }
    void paragraphFormat(const ParagraphFormat& format) {
        flush();
        sink_.paragraphFormat(format);
    }
    void cellBoundary() {
        flush();
        sink_.cellBoundary();
    }
    void rowSpanKnown(const TableCell& cell) {
        flush();
        sink_.rowSpanKnown(cell);
    }
    // Hands over the run being built.
    void flush();

private:
    RunSink& sink_;
    const DocumentTables& tables_;
    std::u16string text_;  // text of the run being built, all shown with textProps_
    RunProps textProps_;
};

}  // namespace tagwright::rtf
