// SPDX-License-Identifier: MIT
#include "preview_window.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QStyle>
#include <QTextDocument>
#include <memory>

#include "list_markers.h"
#include "table_rows_as_tables.h"
#include "formats/bbcode/bbcode_reader.h"
#include "formats/bbcode/forum_reader.h"
#include "formats/bbcode/post_split.h"
#include "formats/plain/plain_text_export.h"
#include "scan/attribute_lookahead.h"
#include "scan/body_size.h"
#include "text/text_codec.h"

PreviewWindow::PreviewWindow(QWidget* parent) : RichEdit(parent) {
    setObjectName(QStringLiteral("PreviewWindow1"));
    setWindowFlag(Qt::Window);
    setReadOnly(true);
    if (parent)
        resize(parent->size() * 0.8);
}

void PreviewWindow::showTagged(tagwright::RichText& tagged, const tagwright::TTextsToFind& rules,
                               const std::optional<std::string>& forum, const QString& rulesName) {
    tagwright::AttributeLookahead runs(tagged, /*readText=*/true);
    const std::int32_t bodySize = tagwright::BodySize(runs);
    // The text as it is posted, as the clipboard and tagwright-cli give it.
    const std::string posted = tagwright::PlainTextExport(tagged);
    tagwright::RichText shown;
    if (forum)
        tagwright::ReadForumPost(tagwright::Utf8ToUtf16(posted), *forum, bodySize, shown);
    else
        tagwright::ReadBBCode(tagged.Text(), rules, bodySize, shown);
    // Drawn as the forum draws them: the text as the reader gives it, in tables and in lists
    // with markers.
    setRichText(shown, [](QTextDocument& drawn) {
        showRowsAsTables(drawn);
        drawListMarkers(drawn);
    });
    makePosts(posted, rules, bodySize);
    title_ = QStringLiteral("Preview: ") + rulesName;
    if (!posts_.empty())
        title_ += posts_.size() == 1 ? QStringLiteral(" (1 post)") : QStringLiteral(" (%1 posts)").arg(posts_.size());
    setWindowTitle(title_);
    // Over the middle of the main window when it opens; where the user put it after that.
    if (isHidden() && parentWidget())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), parentWidget()->geometry()));
    show();
    raise();
    activateWindow();
}

void PreviewWindow::makePosts(const std::string& posted, const tagwright::TTextsToFind& rules, std::int32_t bodySize) {
    for (QAction* action : postActions_)
        delete action;
    postActions_.clear();
    posts_.clear();
    if (rules.options.postLimit.count == 0 || !rules.options.nested)
        return;
    for (const tagwright::Post& post :
         tagwright::SplitIntoPosts(posted, rules, bodySize, rules.options.postLimit))
        posts_.push_back(post.whole());
    for (std::size_t i = 0; i < posts_.size(); ++i) {
        auto* action = new QAction(QStringLiteral("Copy Post %1 of %2").arg(i + 1).arg(posts_.size()), this);
        action->setObjectName(QStringLiteral("CopyPost%1").arg(i + 1));
        connect(action, &QAction::triggered, this, [this, i] { copyPost(i); });
        postActions_.push_back(action);
    }
}

void PreviewWindow::copyPost(std::size_t index) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(posts_[index]));
    setWindowTitle(title_ + QStringLiteral(": post %1 copied").arg(index + 1));
}

void PreviewWindow::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!postActions_.empty())
        menu->addSeparator();
    for (QAction* action : postActions_)
        menu->addAction(action);
    menu->exec(event->globalPos());
}
