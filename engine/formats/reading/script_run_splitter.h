// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/reading/run_gatherer.h"
#include "formats/reading/script_formats.h"
#include "formats/reading/structure_emitter.h"
#include "model/char_format.h"
#include "model/run_sink.h"

namespace tagwright {

// The text of DOCX and ODT split by script class into runs of one format, and its structure
// through structure(), the one emitter every reader shares.
class ScriptRunSplitter final : public RunGatherer {
public:
    explicit ScriptRunSplitter(RunSink& sink) : sink_(sink), structure_(sink, *this) {}

    StructureEmitter& structure() { return structure_; }
    // Text holding no CR or LF. Hidden text is dropped.
    void text(std::u16string_view units, const ScriptFormats& formats);

    void flush() override;
    void lineEnds() override { lastStrong_.reset(); }

private:
    void append(std::u16string_view units, ScriptClass script, const ScriptFormats& formats);

    RunSink& sink_;
    std::u16string text_;
    CharFormat textFormat_;
    std::optional<ScriptClass> lastStrong_;  // in the line so far
    StructureEmitter structure_;
};

}  // namespace tagwright
