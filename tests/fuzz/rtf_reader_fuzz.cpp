// SPDX-License-Identifier: MIT
// RTF reader on any bytes: it never throws, its run stream keeps its contract, the document
// built from it equals the stream, structure included, and writing that document and reading
// it back gives the same text and formats (the second read equals the first), and the same
// structure when it has no table (RTF says a few tables differently: rtf_structure_writer_test
// lists them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/rtf/rtf_reader.h"
#include "formats/rtf/rtf_writer.h"
#include "fuzz_check.h"
#include "model/rich_text.h"
#include "run_recorder.h"
#include "structure_check.h"

namespace {

RunRecorder Runs(const tagwright::RichText& document) {
    RunRecorder recorder;
    document.writeRuns(recorder);
    return recorder;
}

// The document of a stream's text and formats alone.
tagwright::RichText WithoutStructure(const RunRecorder& stream) {
    tagwright::RichText document;
    for (const auto& run : stream.runs) {
        run.isBreak ? document.paragraphBreak(run.format) : document.text(run.text, run.format);
    }
    return document;
}

tagwright::RichText Played(const RunRecorder& stream) {
    tagwright::RichText document;
    stream.playInto(document);
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    RunRecorder stream;
    tagwright::ReadRtf(bytes, stream);
    const tagwright::RichText first = Played(stream);
    const RunRecorder firstRuns = Runs(first);
    FUZZ_CHECK(firstRuns.runs == stream.runs);
    FUZZ_CHECK(first.Text() == stream.joinedText());
    FUZZ_CHECK(static_cast<std::size_t>(first.TextLength()) == first.Text().size());
    const auto structure = StructureOf(first);
    CheckStructure(stream, first, kRtfHeadings);
    FUZZ_CHECK(StructureOf(Played(firstRuns)) == structure);

    const tagwright::RichText plain = WithoutStructure(stream);
    const std::string written = tagwright::WriteRtf(plain);
    FUZZ_CHECK(tagwright::LooksLikeRtf(written));
    RunRecorder second;
    tagwright::ReadRtf(written, second);
    FUZZ_CHECK(second.runs == WithoutReaderMarks(firstRuns.runs));

    if (!HasTable(structure)) {
        RunRecorder withStructure;
        tagwright::ReadRtf(tagwright::WriteRtf(first), withStructure);
        const tagwright::RichText readBack = Played(withStructure);
        FUZZ_CHECK(WithoutReaderMarks(Runs(readBack).runs) == WithoutReaderMarks(firstRuns.runs));
        FUZZ_CHECK(StructureOf(readBack) == structure);
    }
    return 0;
}
