// SPDX-License-Identifier: MIT
// RTF reader on any bytes: it never throws, its run stream keeps its contract, the document
// built from it equals the stream, and writing that document and reading it back gives the
// same text and formats (the second read equals the first).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/rtf/rtf_reader.h"
#include "formats/rtf/rtf_writer.h"
#include "fuzz_check.h"
#include "model/rich_text.h"
#include "run_recorder.h"

namespace {

RunRecorder Read(std::string_view bytes, tagwright::RichText& document) {
    RunRecorder recorder;
    tagwright::ReadRtf(bytes, recorder);
    for (const auto& run : recorder.runs) {
        if (run.isBreak) {
            document.paragraphBreak(run.format);
        } else {
            document.text(run.text, run.format);
        }
    }
    return recorder;
}

RunRecorder Runs(const tagwright::RichText& document) {
    RunRecorder recorder;
    document.writeRuns(recorder);
    return recorder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    tagwright::RichText first;
    const RunRecorder stream = Read(bytes, first);
    const RunRecorder firstRuns = Runs(first);
    FUZZ_CHECK(firstRuns.runs == stream.runs);
    FUZZ_CHECK(first.Text() == stream.joinedText());
    FUZZ_CHECK(static_cast<std::size_t>(first.TextLength()) == first.Text().size());

    const std::string written = tagwright::WriteRtf(first);
    FUZZ_CHECK(tagwright::LooksLikeRtf(written));
    tagwright::RichText second;
    Read(written, second);
    FUZZ_CHECK(Runs(second).runs == firstRuns.runs);
    return 0;
}
