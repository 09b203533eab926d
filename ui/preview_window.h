// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "model/rich_text.h"
#include "rich_edit.h"
#include "rules/rules.h"

// The Preview: tagged text shown as a forum would show it, read back with the rules that
// tagged it, in a read-only window of its own that stays open beside the main window.
class PreviewWindow : public RichEdit {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent);

    // Shows the text of `tagged` read back with `rules` and brings the window to the front.
    // Untagged text has the document's body size, the base the scan took for its sizes.
    void showTagged(tagwright::RichText& tagged, const tagwright::TTextsToFind& rules, const QString& rulesName);
};
