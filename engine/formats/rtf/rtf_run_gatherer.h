// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "formats/reading/run_gatherer.h"
#include "formats/reading/structure_emitter.h"
#include "formats/rtf/rtf_char_props.h"
#include "formats/rtf/rtf_document_tables.h"
#include "model/run_sink.h"

namespace tagwright::rtf {

// Gathers text of equal RTF properties into one run and hands each run to the sink with its
// format, built only then; the structure goes through structure(), the one emitter every
// reader shares.
class RtfRunGatherer final : public RunGatherer {
public:
    RtfRunGatherer(RunSink& sink, const DocumentTables& tables) : sink_(sink), tables_(tables), structure_(sink, *this) {
        text_.reserve(256);
    }

    StructureEmitter& structure() { return structure_; }
    // Inline: called for every piece of text.
    void append(std::u16string_view units, const RunProps& props) {
        if (!(props == textProps_)) {
            flush();
            textProps_ = props;
        }
        text_.append(units);
    }
    void flush() override;

private:
    RunSink& sink_;
    const DocumentTables& tables_;
    std::u16string text_;  // text of the run being built, all shown with textProps_
    RunProps textProps_;
    StructureEmitter structure_;
};

}  // namespace tagwright::rtf
