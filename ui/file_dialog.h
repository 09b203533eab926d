// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// OpenDialog1 / SaveDialog1: a file dialog with no filter and no default extension that
// remembers the last name chosen in it. Any name is accepted on open; save never asks before
// replacing a file.
class FileDialog {
public:
    enum class Kind { Open, Save };

    // Stands in for the modal dialog in tests: gets the kind and the name the dialog would
    // open with, returns the chosen path or nothing for cancel.
    using Answerer = std::function<std::optional<QString>(Kind kind, const QString& shownName)>;

    explicit FileDialog(Kind kind) : kind_(kind) {}

    // Shows the dialog; true when a name was chosen, which FileName() then holds.
    bool Execute(QWidget* parent);
    const QString& FileName() const { return fileName_; }

    // An empty answerer restores the real dialog.
    static void SetAnswerer(Answerer answerer);

private:
    std::optional<QString> ask(QWidget* parent) const;

    Kind kind_;
    QString fileName_;
};
