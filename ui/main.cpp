#include <QApplication>

#include "Unit1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TForm1 window(QApplication::arguments());
    Form1 = &window;
    window.show();
    return app.exec();
}
