// SPDX-License-Identifier: MIT
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

constexpr char kOneRule[] = "#Format\nBold\nb\n";

struct StartupCase {
    const char* name;
    QStringList arguments;  // after the program's name
    std::vector<std::pair<const char*, const char*>> files;  // written into the working directory
    std::u16string text;
    QStringList errors;
    std::size_t rules;
};

class WindowStartup : public WindowTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(WindowStartup, LoadsTheNamedDocumentThenTheRules) {
    const StartupCase& c = GetParam();
    for (const auto& [name, content] : c.files)
        writeFile(QString::fromUtf8(name), content);

    const auto window = createWindow(c.arguments);

    EXPECT_EQ(window->RichEdit1->Text(), c.text);
    EXPECT_EQ(errors_, c.errors);
    EXPECT_EQ(TextsToFind.size(), c.rules);
    EXPECT_FALSE(window->isVisible());
}

const StartupCase kStartupCases[] = {
    {"NoArgument", {}, {{"Format.ini", kOneRule}}, u"", {}, 1},
    {"MissingFile", {"missing.rtf"}, {{"Format.ini", kOneRule}}, u"", {}, 1},
    {"Folder", {"."}, {{"Format.ini", kOneRule}}, u"", {}, 1},
    {"PlainTextFile", {"notes.rtf"}, {{"Format.ini", kOneRule}, {"notes.rtf", "one\ntwo"}}, u"one\r\ntwo", {}, 1},
    {"RtfFile", {"styled.txt"}, {{"Format.ini", kOneRule}, {"styled.txt", "{\\rtf1 {\\b bold} text}"}}, u"bold text", {}, 1},
    {"SecondArgumentIgnored", {"first.txt", "second.txt"},
     {{"Format.ini", kOneRule}, {"first.txt", "first"}, {"second.txt", "second"}}, u"first", {}, 1},
    {"NoRulesFile", {"first.txt"}, {{"first.txt", "first"}}, u"first", {"Cannot open file Format.ini."}, 0},
    {"MalformedRule", {}, {{"Format.ini", "#Size\nbig\nx\n"}}, u"", {"'big' is not a valid integer value."}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowStartup, ::testing::ValuesIn(kStartupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A document that exists but cannot be read stops the creation step before the rules.
TEST_F(WindowTest, UnreadableStartupDocumentIsReportedAndSkipsTheRules) {
    writeFile("Format.ini", kOneRule);
    writeFile("locked.rtf", "{\\rtf1 text}");
    QString unreadable = path("locked.rtf");
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    if (QFile(unreadable).open(QIODevice::ReadOnly)) {
        // Permissions do not bind the superuser; a write-only kernel setting still does.
        unreadable = QStringLiteral("/proc/sys/vm/drop_caches");
        if (!QFile::exists(unreadable) || QFile(unreadable).open(QIODevice::ReadOnly))
            GTEST_SKIP() << "no unreadable regular file available";
    }

    const auto window = createWindow({unreadable});

    EXPECT_EQ(errors_, QStringList({"Cannot open file " + unreadable + "."}));
    EXPECT_EQ(window->RichEdit1->Text(), u"");
    EXPECT_TRUE(TextsToFind.empty());
}

// "Format.ini" is looked for in the working directory only, never beside the program.
TEST_F(WindowTest, RulesBesideTheProgramAreNotRead) {
    QFile besideProgram(QCoreApplication::applicationDirPath() + "/Format.ini");
    ASSERT_FALSE(besideProgram.exists());
    ASSERT_TRUE(besideProgram.open(QIODevice::WriteOnly));
    besideProgram.write(kOneRule);
    besideProgram.close();

    const auto window = createWindow();
    besideProgram.remove();

    EXPECT_EQ(errors_, QStringList({"Cannot open file Format.ini."}));
    EXPECT_EQ(errorTitles_, QStringList({"window_startup_test"}));
    EXPECT_TRUE(TextsToFind.empty());
}

TEST_F(WindowTest, SampleRulesAreLoadedInFileOrder) {
    writeFile("Format.ini", "#Format\nBold\nb\n#Format\nItalic\ni\n#Color\nclRed\nred\n#Size\n14\nbig\n");

    const auto window = createWindow();

    ASSERT_EQ(TextsToFind.size(), 4u);
    EXPECT_EQ(TextsToFind[0].Kind, tagwright::RuleKind::Format);
    EXPECT_EQ(TextsToFind[0].Style, tagwright::fsBold);
    EXPECT_EQ(TextsToFind[1].Style, tagwright::fsItalic);
    EXPECT_EQ(TextsToFind[2].Color, 0x0000FF);
    EXPECT_EQ(TextsToFind[3].Size, 14);
    EXPECT_EQ(TextsToFind[3].TagName, "big");
    EXPECT_EQ(window->Memo2.Count(), 12u);
}

struct MenuEntry {
    QString objectName;
    QString caption;  // empty for a separator
};

void expectMenu(const QMenu* menu, const std::vector<MenuEntry>& expected) {
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), expected.size()) << menu->objectName().toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->objectName(), expected[i].objectName);
        EXPECT_EQ(action->isSeparator(), expected[i].caption.isEmpty()) << expected[i].objectName.toStdString();
        EXPECT_EQ(action->text(), expected[i].caption);
        EXPECT_TRUE(action->shortcuts().isEmpty()) << expected[i].objectName.toStdString();
    }
}

TEST_F(WindowTest, MenusAreTheProgramsAndCarryNoShortcuts) {
    writeFile("Format.ini", kOneRule);
    const auto window = createWindow();

    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->menu(), window->File1);
    EXPECT_EQ(bar[1]->menu(), window->Scan1);
    EXPECT_EQ(bar[2]->menu(), window->Rules1);
    EXPECT_EQ(window->File1->title(), "File");
    EXPECT_EQ(window->Scan1->title(), "Scan");
    expectMenu(window->File1, {{"OpenFile1", "Open File"}, {"SaveFile1", "Save File"}, {"N2", ""}, {"Close1", "Close"},
                               {"OpenForumPost1", "Open Forum Post…"}});
    expectMenu(window->Scan1, {{"ScanNow1", "Scan Now"}, {"AbortScan1", "Abort Scan"}});
    expectMenu(window->PopupMenu1, {{"paste1", "Paste"}, {"Copy1", "Copy"}, {"N1", ""},
                                    {"est1", "Scan and Format"}, {"Color1", "Find Color Code"}});
    EXPECT_EQ(window->findChild<QAction*>("ScanNow1"), window->ScanNow1);
}

TEST_F(WindowTest, WindowIsTheEditorUnderItsCaptionAtDesignSize) {
    writeFile("Format.ini", kOneRule);
    const auto window = createWindow();

    EXPECT_EQ(window->windowTitle(), "Tagwright");
    EXPECT_EQ(window->centralWidget(), window->RichEdit1);
    const QScreen* screen = window->screen();
    const qreal scale = screen->logicalDotsPerInch() / 96.0;
    EXPECT_EQ(window->size(), QSize(783, 540) * scale);
    EXPECT_LE((window->geometry().center() - screen->availableGeometry().center()).manhattanLength(), 1);
}

}  // namespace
