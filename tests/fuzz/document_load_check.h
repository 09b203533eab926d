// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "errors.h"
#include "formats/document_file.h"
#include "formats/rtf/rtf_reader.h"
#include "formats/rtf/rtf_writer.h"
#include "fuzz_check.h"
#include "model/rich_text.h"
#include "run_recorder.h"

// The document load on any bytes: it either fails with a message naming the input, or gives
// a document whose run stream keeps its contract, that reads the same a second time, and
// whose RTF reads back to the same runs.
inline void CheckDocumentLoad(std::string_view bytes) {
    tagwright::RichText document;
    try {
        document = tagwright::ReadDocument(bytes, "input");
    } catch (const tagwright::EDocumentError& error) {
        FUZZ_CHECK(std::string_view(error.what()).starts_with("input: "));
        return;
    } catch (const tagwright::EReadError&) {
        return;  // larger than a document may be
    }
    RunRecorder runs;
    document.writeRuns(runs);
    FUZZ_CHECK(document.Text() == runs.joinedText());

    RunRecorder again;
    tagwright::ReadDocument(bytes, "input").writeRuns(again);
    FUZZ_CHECK(again.runs == runs.runs);

    RtfRunRecorder inRtf;
    document.writeRuns(inRtf);
    RtfRunRecorder written;
    tagwright::ReadRtf(tagwright::WriteRtf(document), written);
    FUZZ_CHECK(written.runs == inRtf.runs);
}
