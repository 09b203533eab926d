// SPDX-License-Identifier: MIT
#include "clipboard_route.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

void CopyThroughMemo(tagwright::Memo& memo, const std::string& text) {
    memo.Clear();
    memo.SetLine0(text);
    QGuiApplication::clipboard()->setText(QString::fromStdString(memo.Text()));
}
