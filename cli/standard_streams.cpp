// SPDX-License-Identifier: MIT
#include "standard_streams.h"

#include <cstdio>

#include "errors.h"

namespace tagwright::cli {

std::string ReadStandardInput() {
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(stdin)) {
        throw EReadError();
    }
    return bytes;
}

void WriteStandardOutput(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
        throw EWriteError();
    }
}

}  // namespace tagwright::cli
