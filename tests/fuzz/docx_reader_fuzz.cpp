// SPDX-License-Identifier: MIT
// The DOCX reader through the document load, on any bytes: the archive layer, the XML events,
// styles, numbering and the body (the seeds store their members uncompressed, so mutations
// reach the XML). The invariants are those of CheckDocumentLoad.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document_load_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDocumentLoad(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
