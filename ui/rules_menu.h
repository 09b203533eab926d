// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "file_dialog.h"
#include "model/memo.h"
#include "rules/rules.h"

class QAction;
class QActionGroup;

// The "Rules" menu: the rules sets the rule table can hold (each shipped dialect, Format.ini of
// the working directory, a file chosen in a dialog) with the active one checked, then Preview.
// Choosing a set replaces the table; a fault in the file is thrown to the caller's error box
// after the rules read before it are in, as at start.
class RulesMenu : public QMenu {
public:
    // memo receives the file's lines and table the rules; both outlive the menu. Format.ini
    // starts checked: the window reads it at start.
    RulesMenu(tagwright::Memo& memo, tagwright::TTextsToFind& table, QWidget* parent);

    QAction* RulesFormatIni1 = nullptr;
    QAction* OpenRulesFile1 = nullptr;
    QAction* Preview1 = nullptr;
    FileDialog OpenRulesDialog1{FileDialog::Kind::Open};

    // The object name of a dialect's item: "phpbb" gives RulesPhpbb1.
    static QString DialectItemName(const std::string& name);

    // The set the table holds, as the menu names it ("phpBB 3.3", "Format.ini", a file's name).
    const QString& ActiveName() const { return activeName_; }
    // The forum of the set the table holds, as --dialect names it ("phpbb"); nothing for a
    // rules file of one's own, which names no forum.
    const std::optional<std::string>& ActiveForum() const { return activeForum_; }
    // The sets cannot change while a scan walks the table.
    void setChoosingEnabled(bool enabled);

private:
    QAction* addSet(const QString& objectName, const QString& caption, const std::function<void()>& choose);

    void OpenRulesFile1Click();
    // Makes the file at `path` the rule table, the checked item its set. The check stays moved
    // when the file fails part-way: the table then holds that file's first rules. `forum` is
    // the dialect's name for a preset.
    void use(const std::string& path, const QString& name, const std::optional<std::string>& forum = {});

    tagwright::Memo& memo_;
    tagwright::TTextsToFind& table_;
    QActionGroup* sets_ = nullptr;
    QAction* active_ = nullptr;
    QString activeName_;
    std::optional<std::string> activeForum_;
};
