// SPDX-License-Identifier: MIT
#include <QApplication>

#include <gtest/gtest.h>

// Window tests share one QApplication; CTest runs them with QT_QPA_PLATFORM=offscreen.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
