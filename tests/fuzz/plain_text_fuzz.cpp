// SPDX-License-Identifier: MIT
// Plain text on any bytes, against a naive decoder: UTF-8 when valid (a leading byte-order
// mark dropped), else Windows-1252; CR LF, lone CR and lone LF each one break; every
// character in the given format. The document load of bytes detected as plain text agrees.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/document_file.h"
#include "formats/document_format.h"
#include "formats/html/html_reader.h"
#include "formats/plain/plain_text.h"
#include "formats/rtf/rtf_reader.h"
#include "fuzz_check.h"
#include "run_recorder.h"
#include "text/text_codec.h"

namespace {

RunRecorder NaiveRuns(std::string_view bytes, const tagwright::CharFormat& format) {
    std::u16string units;
    if (tagwright::IsValidUtf8(bytes)) {
        units = tagwright::Utf8ToUtf16(bytes);
        if (!units.empty() && units.front() == u'\uFEFF' && bytes.starts_with("\xEF\xBB\xBF")) units.erase(0, 1);
    } else {
        for (const char byte : bytes) units.push_back(tagwright::Cp1252ToUnicode(static_cast<unsigned char>(byte)));
    }
    RunRecorder expected;
    std::u16string line;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] != u'\r' && units[i] != u'\n') {
            line.push_back(units[i]);
            continue;
        }
        if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;
        expected.text(line, format);
        expected.paragraphBreak(format);
        line.clear();
    }
    expected.text(line, format);
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    tagwright::CharFormat format;
    format.family = "Courier New";
    format.heightTwips = 230;
    format.italic = true;
    RunRecorder actual;
    tagwright::ReadPlainText(bytes, actual, format);
    const RunRecorder expected = NaiveRuns(bytes, format);
    FUZZ_CHECK(actual.runs == expected.runs);

    if (tagwright::DetectDocumentFormat(bytes) == tagwright::DocumentFormat::PlainText) {
        const tagwright::RichText document = tagwright::ReadDocument(bytes, "input");
        FUZZ_CHECK(document.Text() == expected.joinedText());
    }
    return 0;
}
