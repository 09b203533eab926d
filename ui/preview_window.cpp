// SPDX-License-Identifier: MIT
#include "preview_window.h"

#include <QStyle>

#include "formats/bbcode/bbcode_reader.h"
#include "scan/attribute_lookahead.h"
#include "scan/body_size.h"

PreviewWindow::PreviewWindow(QWidget* parent) : RichEdit(parent) {
    setObjectName(QStringLiteral("PreviewWindow1"));
    setWindowFlag(Qt::Window);
    setReadOnly(true);
    if (parent)
        resize(parent->size() * 0.8);
}

void PreviewWindow::showTagged(tagwright::RichText& tagged, const tagwright::TTextsToFind& rules,
                               const QString& rulesName) {
    tagwright::AttributeLookahead runs(tagged, /*readText=*/true);
    const std::int32_t bodySize = tagwright::BodySize(runs);
    tagwright::RichText shown;
    tagwright::ReadBBCode(tagged.Text(), rules, bodySize, shown);
    setRichText(shown);
    setWindowTitle(QStringLiteral("Preview: ") + rulesName);
    // Over the middle of the main window when it opens; where the user put it after that.
    if (isHidden() && parentWidget())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), parentWidget()->geometry()));
    show();
    raise();
    activateWindow();
}
