// SPDX-License-Identifier: MIT
#include "file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include <utility>

namespace {

FileDialog::Answerer& answerer() {
    static FileDialog::Answerer instance;
    return instance;
}

}  // namespace

bool FileDialog::Execute(QWidget* parent) {
    const std::optional<QString> chosen = answerer() ? answerer()(kind_, fileName_) : ask(parent);
    if (!chosen)
        return false;
    fileName_ = *chosen;
    return true;
}

std::optional<QString> FileDialog::ask(QWidget* parent) const {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (kind_ == Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!fileName_.isEmpty())
        dialog.selectFile(fileName_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void FileDialog::SetAnswerer(Answerer replacement) { answerer() = std::move(replacement); }
