// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright::cli {

// All of standard input, as bytes. Throws EReadError when reading fails.
std::string ReadStandardInput();

// Writes bytes to standard output and flushes. Throws EWriteError when writing fails.
void WriteStandardOutput(std::string_view bytes);

}  // namespace tagwright::cli
