// SPDX-License-Identifier: MIT
#include "mime_export.h"

#include <QMimeData>
#include <QTextDocument>

#include <string>

#include "document_runs.h"
#include "formats/plain/plain_text_export.h"
#include "formats/rtf/rtf_writer.h"

namespace {

QString html(const tagwright::RichText& selection) {
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    CursorRunSink sink(cursor);
    selection.writeRuns(sink);
    return scratch.toHtml();
}

// The same text tagwright-cli writes, so that both programs agree byte for byte.
QString plainTextWithLineFeeds(const tagwright::RichText& selection) {
    const std::string text = tagwright::PlainTextExport(selection);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QMimeData* exportMimeData(const tagwright::RichText& selection) {
    auto* data = new QMimeData;
    const std::string rtf = tagwright::WriteRtf(selection);
    data->setData(QStringLiteral("text/rtf"), QByteArray(rtf.data(), qsizetype(rtf.size())));
    data->setHtml(html(selection));
    data->setText(plainTextWithLineFeeds(selection));
    return data;
}
