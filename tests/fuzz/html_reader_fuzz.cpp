// SPDX-License-Identifier: MIT
// HTML reader on any bytes: it throws nothing but the exact message for nesting too deep, its
// run stream keeps its contract and gives paragraph records a reader may give, the document
// built from it equals the stream, structure included, every format lies in the document's
// ranges, and a document load of bytes that look like HTML gives the
// same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "errors.h"
#include "formats/document_file.h"
#include "formats/document_format.h"
#include "formats/html/html_reader.h"
#include "formats/rtf/rtf_reader.h"
#include "fuzz_check.h"
#include "model/rich_text.h"
#include "run_recorder.h"
#include "structure_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    RunRecorder stream;
    try {
        tagwright::ReadHtml(bytes, stream);
    } catch (const tagwright::EDocumentContent& error) {
        FUZZ_CHECK(std::string_view(error.what()) == "HTML elements nested more than 1000 deep");
        return 0;
    }
    for (const auto& run : stream.runs) {
        FUZZ_CHECK(run.format.heightTwips >= 20 && run.format.heightTwips <= 32760);
        FUZZ_CHECK(run.format.foreground.rgb <= 0xFFFFFFu);
        FUZZ_CHECK(!run.format.foreground.automatic || run.format.foreground.rgb == 0);
    }
    tagwright::RichText document;
    stream.playInto(document);
    CheckStructure(stream, document, kHtmlHeadings);
    RunRecorder written;
    document.writeRuns(written);
    FUZZ_CHECK(written.runs == stream.runs);
    FUZZ_CHECK(document.Text() == stream.joinedText());
    tagwright::RichText again;
    written.playInto(again);
    FUZZ_CHECK(StructureOf(again) == StructureOf(document));

    if (tagwright::DetectDocumentFormat(bytes) == tagwright::DocumentFormat::Html) {
        FUZZ_CHECK(tagwright::ReadDocument(bytes, "fuzz").Text() == stream.joinedText());
    }
    return 0;
}
