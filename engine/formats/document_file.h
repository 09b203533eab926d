// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/rich_text.h"

namespace tagwright {

// Largest document the program takes, in positions: every scan position stays in 32 bits.
inline constexpr std::int64_t kMaxDocumentPositions = 1LL << 30;

// The document from bytes, in the format their content shows (DetectDocumentFormat): RTF,
// DOCX, ODT, flat ODT, HTML, else plain text. Throws EReadError ("Failed to Load Stream") when the
// document is too large, and EDocumentError ("NAME: what is wrong") when its content cannot
// be read (a damaged archive, an archive of another kind, XML that is not well-formed...).
RichText ReadDocument(std::string_view bytes, const std::string& name);

// Document load: throws EFOpenError (path as passed) when the file cannot be opened for
// reading (missing, a folder, not a regular file, unreadable), the others as above with the
// path as passed for NAME.
RichText LoadDocumentFile(const std::string& path);

// A forum post: UTF-8 text (a byte-order mark skipped, invalid bytes as U+FFFD) read as forum
// `forum`'s BBCode (ReadForumPost), untagged text kPostBodyPoints high. Throws as ReadDocument
// for a post too large, and Exception for an unknown forum.
RichText ReadForumPostDocument(std::string_view bytes, std::string_view forum);

// The same from a file, which throws as LoadDocumentFile.
RichText LoadForumPostFile(const std::string& path, std::string_view forum);

// Document save, always RTF, as WriteFileKeepingOld writes.
void SaveDocumentFile(const RichText& document, const std::string& path);

}  // namespace tagwright
