// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

namespace tagwright {

class ZipArchive;

// What a document file is, judged by its content alone, never by its name.
enum class DocumentFormat {
    Rtf,         // begins "{\rtf"
    ZipPackage,  // a zip archive: DOCX or ODT, told apart by DetectPackageFormat
    FlatOdt,     // XML whose root element is office:document
    Html,        // begins as HTML does (LooksLikeHtml), after the formats above
    PlainText,   // everything else
};

DocumentFormat DetectDocumentFormat(std::string_view bytes);

// The formats a document file is read as, as a person names them, in the order the content
// tells them apart (a zip package as DOCX, then ODT): RTF, DOCX, ODT, flat ODT, HTML, and last
// plain text, which any other content is.
const std::vector<std::string_view>& ReadFormatNames();

enum class PackageFormat { Docx, Odt };

// A zip archive holding word/document.xml is DOCX; one whose "mimetype" member is the
// OpenDocument text type is ODT. Any other archive throws EDocumentContent saying what it is.
PackageFormat DetectPackageFormat(const ZipArchive& archive);

}  // namespace tagwright
