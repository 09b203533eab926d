#include "mime_import.h"

#include <QMimeData>
#include <QStringList>
#include <QTextDocument>

#include <array>
#include <optional>
#include <string_view>

#include "document_runs.h"
#include "rtf/rtf_reader.h"

namespace {

// The names under which programs on the desktop offer RTF.
constexpr std::array<const char*, 3> kRtfMimeTypes = {"text/rtf", "application/rtf", "text/richtext"};

std::optional<QByteArray> rtfBytes(const QMimeData& source) {
    for (const char* type : kRtfMimeTypes) {
        const QString name = QString::fromLatin1(type);
        if (!source.hasFormat(name)) continue;
        QByteArray bytes = source.data(name);
        if (tagwright::LooksLikeRtf(std::string_view(bytes.constData(), std::size_t(bytes.size())))) return bytes;
    }
    return std::nullopt;
}

// Qt's HTML import does the parsing; the walk over its blocks does the reduction.
void readHtml(const QString& html, tagwright::RunSink& sink) {
    QTextDocument scratch;
    scratch.setHtml(html);
    readRuns(scratch, 0, scratch.characterCount() - 1, sink);
}

std::u16string_view units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

}  // namespace

bool canImportMimeData(const QMimeData& source) {
    return rtfBytes(source).has_value() || source.hasHtml() || source.hasText();
}

tagwright::RichText importMimeData(const QMimeData& source, const tagwright::CharFormat& plainTextFormat) {
    tagwright::RichText result;
    if (const auto bytes = rtfBytes(source))
        tagwright::ReadRtf(std::string_view(bytes->constData(), std::size_t(bytes->size())), result);
    else if (source.hasHtml())
        readHtml(source.html(), result);
    else if (source.hasText())
        readPlainParagraphs(units(source.text()), plainTextFormat, result);
    return result;
}
