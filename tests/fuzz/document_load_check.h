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
#include "structure_check.h"

// The document load on any bytes: it either fails with a message naming the input, or gives
// a document whose run stream keeps its contract, whose paragraph records are ones a reader
// may give and come back the same from its run stream, that reads the same a second time, and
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
    CheckStructure(runs, document, kOfficeHeadings);
    tagwright::RichText played;
    runs.playInto(played);
    FUZZ_CHECK(StructureOf(played) == StructureOf(document));

    RunRecorder again;
    tagwright::ReadDocument(bytes, "input").writeRuns(again);
    FUZZ_CHECK(again.runs == runs.runs);

    // The text and formats in RTF, exactly; then with the structure, which a few documents'
    // tables change (the structure's round trip over the corpus is rtf_structure_writer_test's).
    tagwright::RtfWriter plain;
    for (const auto& run : runs.runs) {
        run.isBreak ? plain.paragraphBreak(run.format) : plain.text(run.text, run.format);
    }
    RunRecorder written;
    tagwright::ReadRtf(plain.finish(), written);
    FUZZ_CHECK(written.runs == WithoutReaderMarks(runs.runs));
    RtfRunRecorder withStructure;
    tagwright::ReadRtf(tagwright::WriteRtf(document), withStructure);
    FUZZ_CHECK(withStructure.joinedText().size() >= runs.joinedText().size());  // tables may add breaks, never lose text
}
