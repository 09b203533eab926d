// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "model/rich_text.h"
#include "rich_edit.h"
#include "rules/rules.h"

class QAction;

// The Preview: tagged text shown as a forum would show it, in a read-only window of its own that
// stays open beside the main window. A forum preset's text is read as that forum reads a post
// (what it leaves as text stays visible), a rules file's with the tags those rules write; tables
// are drawn as tables, lists with the forum's markers and numbers. When the rules give a post
// limit, the title says how many posts the text needs and the context menu copies them one by
// one ("Copy Post 2 of 3"), each standing alone as tagwright-cli --split writes it.
class PreviewWindow : public RichEdit {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent);

    // Shows the text of `tagged` as forum `forum` (as --dialect names it) reads it, or, for no
    // forum, read back with `rules`, and brings the window to the front. Untagged text has the
    // document's body size, the base the scan took for its sizes.
    void showTagged(tagwright::RichText& tagged, const tagwright::TTextsToFind& rules, const std::optional<std::string>& forum,
                    const QString& rulesName);

    // The actions that copy each post, "CopyPost1" and on; none without a post limit.
    const std::vector<QAction*>& postActions() const { return postActions_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Cuts the posted text into posts within the rules' limit and makes an action for each.
    void makePosts(const std::string& posted, const tagwright::TTextsToFind& rules, std::int32_t bodySize);
    void copyPost(std::size_t index);

    QString title_;
    std::vector<std::string> posts_;
    std::vector<QAction*> postActions_;
};
