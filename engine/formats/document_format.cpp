// SPDX-License-Identifier: MIT
#include "formats/document_format.h"

#include <string>

#include "errors.h"
#include "formats/archive/zip_archive.h"
#include "formats/docx/docx_reader.h"
#include "formats/html/html_reader.h"
#include "formats/odt/odt_reader.h"
#include "formats/rtf/rtf_reader.h"

namespace tagwright {
namespace {

// How far into a file the root element of a flat ODT document is looked for.
constexpr std::size_t kPrologBytes = 64 * 1024;
constexpr std::string_view kOfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kOpenDocumentType = "application/vnd.oasis.opendocument.";

// The position after what a prolog may hold before the root element: a byte-order mark,
// blanks, the XML declaration, processing instructions, comments and a document type
// declaration; npos when something else comes first.
std::size_t RootElementStart(std::string_view text) {
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || text[at] != '<') return std::string_view::npos;
        const std::string_view rest = text.substr(at);
        std::size_t end;
        if (rest.starts_with("<?")) {
            end = text.find("?>", at);
            if (end != std::string_view::npos) end += 1;
        } else if (rest.starts_with("<!--")) {
            end = text.find("-->", at);
            if (end != std::string_view::npos) end += 2;
        } else if (rest.starts_with("<!DOCTYPE")) {
            const std::size_t subset = text.find_first_of("[>", at);
            end = subset != std::string_view::npos && text[subset] == '[' ? text.find(']', subset) : subset;
            if (end != std::string_view::npos) end = text.find('>', end);
        } else {
            return at;
        }
        if (end == std::string_view::npos) return std::string_view::npos;
        at = end + 1;
    }
}

bool LooksLikeFlatOdt(std::string_view bytes) {
    const std::string_view prolog = bytes.substr(0, kPrologBytes);
    const std::size_t start = RootElementStart(prolog);
    if (start == std::string_view::npos) return false;
    const std::size_t end = prolog.find('>', start);
    if (end == std::string_view::npos) return false;
    const std::string_view tag = prolog.substr(start + 1, end - start - 1);
    const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
    const std::size_t colon = name.find(':');
    return name.substr(colon == std::string_view::npos ? 0 : colon + 1) == "document" &&
           tag.find(kOfficeNamespace) != std::string_view::npos;
}

}  // namespace

DocumentFormat DetectDocumentFormat(std::string_view bytes) {
    if (LooksLikeRtf(bytes)) return DocumentFormat::Rtf;
    if (ZipArchive::LooksLikeZip(bytes)) return DocumentFormat::ZipPackage;
    if (LooksLikeFlatOdt(bytes)) return DocumentFormat::FlatOdt;
    if (LooksLikeHtml(bytes)) return DocumentFormat::Html;
    return DocumentFormat::PlainText;
}

const std::vector<std::string_view>& ReadFormatNames() {
    static const std::vector<std::string_view> names{"RTF", "DOCX", "ODT", "flat ODT", "HTML", "plain text"};
    return names;
}

PackageFormat DetectPackageFormat(const ZipArchive& archive) {
    if (archive.contains(kDocxMainPart)) return PackageFormat::Docx;
    const std::optional<std::string> type = archive.readPrefix("mimetype", 256);
    if (type && *type == kOdtMimeType) return PackageFormat::Odt;
    if (type && type->starts_with(kOpenDocumentType)) {
        throw EDocumentContent("an OpenDocument file of another kind (" + *type + "), not a text document");
    }
    throw EDocumentContent("not a word-processing document (no word/document.xml)");
}

}  // namespace tagwright
