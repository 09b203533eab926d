// SPDX-License-Identifier: MIT
#include "formats/document_file.h"

#include "errors.h"
#include "files/regular_file.h"
#include "files/write_keeping_old.h"
#include "formats/archive/zip_archive.h"
#include "formats/bbcode/forum_reader.h"
#include "formats/document_format.h"
#include "formats/docx/docx_reader.h"
#include "formats/html/html_reader.h"
#include "formats/odt/odt_reader.h"
#include "formats/plain/plain_text.h"
#include "formats/rtf/rtf_reader.h"
#include "formats/rtf/rtf_writer.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// Largest file read as a document; RTF may hold far more bytes than positions (pictures).
constexpr std::uint64_t kMaxDocumentFileBytes = std::uint64_t{1} << 31;

// Passes runs on while counting positions, and ends the load once the document would
// grow past kMaxDocumentPositions, before it takes the memory of such a document.
class PositionLimit : public RunSink {
public:
    explicit PositionLimit(RunSink& target) : target_(target) {}

    void text(std::u16string_view units, const CharFormat& format) override {
        count(static_cast<std::int64_t>(units.size()));
        target_.text(units, format);
    }
    void paragraphBreak(const CharFormat& format) override {
        count(2);
        target_.paragraphBreak(format);
    }
    void link(std::string_view url) override { target_.link(url); }
    void paragraphFormat(const ParagraphFormat& format) override { target_.paragraphFormat(format); }
    void cellBoundary() override { target_.cellBoundary(); }
    void rowSpanKnown(const TableCell& cell) override { target_.rowSpanKnown(cell); }

private:
    void count(std::int64_t positions) {
        positions_ += positions;
        if (positions_ > kMaxDocumentPositions) {
            throw EReadError();
        }
    }

    RunSink& target_;
    std::int64_t positions_ = 0;
};

}  // namespace

void ReadPackage(std::string_view bytes, RunSink& sink) {
    const ZipArchive archive(bytes);
    switch (DetectPackageFormat(archive)) {
        case PackageFormat::Docx:
            ReadDocx(archive, sink);
            break;
        case PackageFormat::Odt:
            ReadOdt(archive, sink);
            break;
    }
}

RichText ReadDocument(std::string_view bytes, const std::string& name) {
    RichText document;
    PositionLimit limit(document);
    try {
        switch (DetectDocumentFormat(bytes)) {
            case DocumentFormat::Rtf:
                ReadRtf(bytes, limit);
                break;
            case DocumentFormat::ZipPackage:
                ReadPackage(bytes, limit);
                break;
            case DocumentFormat::FlatOdt:
                ReadFlatOdt(bytes, limit);
                break;
            case DocumentFormat::Html:
                ReadHtml(bytes, limit);
                break;
            case DocumentFormat::PlainText:
                ReadPlainText(bytes, limit);
                break;
        }
    } catch (const EDocumentContent& problem) {
        throw EDocumentError(name, problem.what());
    }
    return document;
}

RichText LoadDocumentFile(const std::string& path) {
    const std::optional<std::string> bytes = ReadRegularFile(path, kMaxDocumentFileBytes);
    if (!bytes) {
        throw EReadError();
    }
    return ReadDocument(*bytes, path);
}

RichText ReadForumPostDocument(std::string_view bytes, std::string_view forum) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    RichText document;
    PositionLimit limit(document);
    ReadForumPost(Utf8ToUtf16(bytes), forum, kPostBodyPoints, limit);
    return document;
}

RichText LoadForumPostFile(const std::string& path, std::string_view forum) {
    const std::optional<std::string> bytes = ReadRegularFile(path, kMaxDocumentFileBytes);
    if (!bytes) {
        throw EReadError();
    }
    return ReadForumPostDocument(*bytes, forum);
}

void SaveDocumentFile(const RichText& document, const std::string& path) {
    WriteFileKeepingOld(path, WriteRtf(document));
}

}  // namespace tagwright
