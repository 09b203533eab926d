// SPDX-License-Identifier: MIT
#pragma once

#include "formats/archive/zip_archive.h"
#include "model/run_sink.h"

namespace tagwright {

// The main document part of a word-processing package.
inline constexpr const char* kDocxMainPart = "word/document.xml";

// Reads a DOCX package into the run stream: the theme, the styles and the lists first, then
// word/document.xml as a stream. Throws EDocumentContent for a package it cannot read.
void ReadDocx(const ZipArchive& archive, RunSink& sink);

}  // namespace tagwright
