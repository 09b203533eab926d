// SPDX-License-Identifier: MIT
#include "mime_import.h"

#include <QMimeData>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

#include "document_runs.h"
#include "errors.h"
#include "formats/html/html_reader.h"
#include "formats/rtf/rtf_reader.h"

namespace {

std::string_view bytesOf(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// The names under which programs on the desktop offer RTF.
constexpr std::array<const char*, 3> kRtfMimeTypes = {"text/rtf", "application/rtf", "text/richtext"};

std::optional<QByteArray> rtfBytes(const QMimeData& source) {
    for (const char* type : kRtfMimeTypes) {
        const QString name = QString::fromLatin1(type);
        if (!source.hasFormat(name)) continue;
        QByteArray bytes = source.data(name);
        if (tagwright::LooksLikeRtf(bytesOf(bytes))) return bytes;
    }
    return std::nullopt;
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
    if (const auto bytes = rtfBytes(source)) {
        tagwright::ReadRtf(bytesOf(*bytes), result);
        return result;
    }
    if (source.hasHtml()) {
        // The bytes as offered: the reader finds their encoding as for a file. HTML it refuses
        // (nested too deep) gives way to the plain text offered with it, since a paste or a drop
        // cannot fail halfway through Qt's handling of the event.
        try {
            tagwright::ReadHtml(bytesOf(source.data(QStringLiteral("text/html"))), result);
            return result;
        } catch (const tagwright::EDocumentContent&) {
            result = tagwright::RichText();
        }
    }
    if (source.hasText()) readPlainParagraphs(units(source.text()), plainTextFormat, result);
    return result;
}
