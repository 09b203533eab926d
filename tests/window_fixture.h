// SPDX-License-Identifier: MIT
#pragma once

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "error_box.h"
#include "file_dialog.h"
#include "main_window.h"
#include "model/rich_text.h"

// A window test runs in its own temporary working directory (where "Format.ini" is looked
// for), with the unit-level state reset, error boxes captured and file dialogs answered from a
// queue, so no test ever waits on a modal box.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workDir_.isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(workDir_.path());
        TextsToFind.clear();
        ScanPos = 0;
        ScanAborted = false;
        ErrorBox::SetPresenter([this](const QString& title, const QString& text) {
            errorTitles_.append(title);
            errors_.append(text);
        });
        FileDialog::SetAnswerer([this](FileDialog::Kind kind, const QString& shownName) {
            dialogsShown_.emplace_back(kind, shownName);
            if (dialogAnswers_.empty()) {
                ADD_FAILURE() << "a file dialog was shown that the test did not expect";
                return std::optional<QString>();
            }
            const QString answer = dialogAnswers_.takeFirst();
            return answer.isNull() ? std::nullopt : std::optional<QString>(answer);
        });
    }

    void TearDown() override {
        ErrorBox::SetPresenter({});
        FileDialog::SetAnswerer({});
        QDir::setCurrent(previousDir_);
    }

    QString path(const QString& name) const { return workDir_.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The window as the program builds it, with these arguments after the program's name.
    std::unique_ptr<TForm1> createWindow(const QStringList& arguments = {}) {
        return std::make_unique<TForm1>(QStringList{QStringLiteral("tagwright")} + arguments);
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    QTemporaryDir workDir_;
    QString previousDir_;
    QStringList errors_;
    QStringList errorTitles_;
    QStringList dialogAnswers_;  // a null string cancels the dialog
    std::vector<std::pair<FileDialog::Kind, QString>> dialogsShown_;
};

// A document of runs, each given as text and format.
inline tagwright::RichText makeDocument(const std::vector<std::pair<std::u16string, tagwright::CharFormat>>& runs) {
    tagwright::RichText document;
    for (const auto& [text, format] : runs)
        document.text(text, format);
    return document;
}

inline tagwright::CharFormat formatWith(bool bold, std::int32_t points, std::optional<std::uint32_t> rgb = {}) {
    tagwright::CharFormat format;
    format.bold = bold;
    format.heightTwips = points * 20;
    format.foreground = rgb ? tagwright::Color::Rgb(*rgb) : tagwright::Color::Automatic();
    return format;
}
