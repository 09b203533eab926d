// SPDX-License-Identifier: MIT
#include "mime_export.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <utility>
#include <vector>

#include "char_format_conversion.h"
#include "document_runs.h"
#include "list_markers.h"
#include "table_rows_as_tables.h"
#include "formats/plain/plain_text_export.h"
#include "formats/rtf/rtf_writer.h"

namespace {

// In the editor a list item's label is its text; where the HTML gives lists as lists, the
// list's marker takes its place. A label is exactly the text of the ListLabel role.
void showListsAsLists(QTextDocument& document) {
    drawListMarkers(document);
    std::vector<std::pair<int, int>> labels;  // positions and lengths
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (charformat::roleOf(fragment.charFormat()) == tagwright::TextRole::ListLabel)
                labels.emplace_back(fragment.position(), fragment.length());
        }
    }
    // From the end, so that the positions of the labels in front stay as found.
    for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        QTextCursor cursor(&document);
        cursor.setPosition(label->first);
        cursor.setPosition(label->first + label->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

QString html(const tagwright::RichText& selection) {
    QTextDocument scratch;
    QTextCursor cursor(&scratch);
    CursorRunSink sink(cursor);
    selection.writeRuns(sink);
    showListsAsLists(scratch);
    showRowsAsTables(scratch);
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
