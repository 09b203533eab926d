#include "mime_export.h"

#include <QMimeData>
#include <QTextDocument>

#include <string>

#include "document_runs.h"
#include "rtf_writer.h"

namespace {

QString html(const tagwright::RichText& selection) {
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    CursorRunSink sink(cursor);
    selection.writeRuns(sink);
    return scratch.toHtml();
}

QString plainTextWithLineFeeds(const tagwright::RichText& selection) {
    const std::u16string text = selection.Text();
    QString result = QString::fromUtf16(text.data(), qsizetype(text.size()));
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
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
