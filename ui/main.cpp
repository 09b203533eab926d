#include <QApplication>
#include <QIcon>

#include "Unit1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lets the desktop pair the window with tagwright.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tagwright"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tagwright.png")));
    TForm1 window(QApplication::arguments());
    Form1 = &window;
    window.show();
    return app.exec();
}
