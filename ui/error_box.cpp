// SPDX-License-Identifier: MIT
#include "error_box.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <utility>

#include "application_title.h"

namespace {

ErrorBox::Presenter& presenter() {
    static ErrorBox::Presenter instance;
    return instance;
}

void showModalBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

QString ErrorBox::Text(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void ErrorBox::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Show(QString::fromUtf8(error.what()));
    }
}

void ErrorBox::Show(const QString& message) {
    const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
    if (presenter())
        presenter()(title, Text(message));
    else
        showModalBox(title, Text(message));
}

void ErrorBox::SetPresenter(Presenter replacement) { presenter() = std::move(replacement); }
