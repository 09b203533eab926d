// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "formats/archive/zip_archive.h"
#include "model/run_sink.h"

namespace tagwright {

// The "mimetype" member of an OpenDocument text package.
inline constexpr std::string_view kOdtMimeType = "application/vnd.oasis.opendocument.text";

// Reads an ODT package (styles.xml, then content.xml) into the run stream. Throws
// EDocumentContent for a package it cannot read.
void ReadOdt(const ZipArchive& archive, RunSink& sink);

// Reads a flat ODT document (.fodt: styles and body in one XML file) into the run stream.
void ReadFlatOdt(std::string_view bytes, RunSink& sink);

}  // namespace tagwright
