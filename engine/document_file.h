#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rich_text.h"

namespace tagwright {

// Largest document the program takes, in positions: every scan position stays in 32 bits.
inline constexpr std::int64_t kMaxDocumentPositions = 1LL << 30;

// The document from bytes: RTF when they begin "{\rtf", HTML when they begin as HTML does,
// else plain text.
// Throws EReadError ("Failed to Load Stream") when the document is too large, and
// EDocumentFormatError when its content cannot be read (HTML nested too deep).
RichText ReadDocument(std::string_view bytes);

// Document load: throws EFOpenError (path as passed) when the file cannot be opened for
// reading (missing, a folder, not a regular file, unreadable), EReadError as above, and
// EDocumentFormatError ("PATH: what is wrong") when its content cannot be read.
RichText LoadDocumentFile(const std::string& path);

// Document save, always RTF, through a temporary file renamed over the target (keeping its
// permissions). Throws EFCreateError or EWriteError; a failure leaves the old file whole.
void SaveDocumentFile(const RichText& document, const std::string& path);

// Writes bytes the same atomic way (used for every file the programs write).
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tagwright
