// SPDX-License-Identifier: MIT
// The ODT reader through the document load, on any bytes: flat ODT seeds reach the styles and
// the body directly, package seeds the archive layer too. The invariants are those of
// CheckDocumentLoad.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document_load_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckDocumentLoad(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
