// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QIcon>

#include "main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lets the desktop pair the window with its entry, TAGWRIGHT_APP_ID.desktop, and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAGWRIGHT_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tagwright.png")));
    TForm1 window(QApplication::arguments());
    Form1 = &window;
    window.show();
    return app.exec();
}
