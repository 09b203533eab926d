// SPDX-License-Identifier: MIT
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_runs.h"
#include "formats/bbcode/forum_reader.h"
#include "formats/document_file.h"
#include "model/memo.h"
#include "preview_window.h"
#include "rules/dialects.h"
#include "window_fixture.h"

namespace {

constexpr char kOneRule[] = "#Format\nBold\nb\n";
constexpr char kTwoRules[] = "#Format\nItalic\ni\n#Size\n14\nbig\n";

// A rule table as kind and tag lines, enough to tell one rules file's table from another's.
std::vector<std::string> describe(const tagwright::TTextsToFind& table) {
    std::vector<std::string> lines;
    for (const tagwright::TTextToFind& rule : table)
        lines.push_back(std::string(tagwright::kRuleKindNames.name(rule.Kind)) + " " + rule.TagName);
    return lines;
}

std::vector<std::string> rulesOf(const std::string& path) {
    tagwright::Memo memo;
    tagwright::TTextsToFind table;
    tagwright::LoadRules(memo, table, path);
    return describe(table);
}

class WindowRulesMenu : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("Format.ini", kOneRule);
        window_ = createWindow();
    }

    QAction* item(const char* objectName) const {
        auto* found = window_->findChild<QAction*>(QString::fromUtf8(objectName));
        EXPECT_NE(found, nullptr) << objectName;
        return found;
    }

    QString checkedItem() const {
        const QAction* checked = window_->Rules1->RulesFormatIni1->actionGroup()->checkedAction();
        return checked ? checked->objectName() : QString();
    }

    // Puts `post` into the editor as plain text, chooses the rules set `itemName` (a preset's
    // item, or "OpenRulesFile1" for the preset `forum` as a rules file of one's own) and opens
    // the Preview on it, as if a scan had written the post.
    PreviewWindow* previewOf(const std::u16string& post, const char* itemName, const char* forum) {
        tagwright::RichText document;
        readPlainParagraphs(post, formatWith(false, 10), document);
        window_->RichEdit1->setRichText(document);
        if (std::string(itemName) == "OpenRulesFile1") {
            QFile preset(QString::fromStdString(tagwright::DialectPath(forum)));
            EXPECT_TRUE(preset.open(QIODevice::ReadOnly));
            writeFile("own.ini", preset.readAll());
            dialogAnswers_ = {path("own.ini")};
        }
        item(itemName)->trigger();
        window_->Rules1->Preview1->trigger();
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
        return window_->findChild<PreviewWindow*>("PreviewWindow1");
    }

    std::unique_ptr<TForm1> window_;
};

// The menu bar's order is pinned with the other menus' at start-up.
TEST_F(WindowRulesMenu, HoldsEachDialectThenFormatIniOpenAndPreview) {
    EXPECT_EQ(window_->Rules1->title(), "Rules");

    std::vector<std::pair<QString, QString>> expected;
    for (const tagwright::Dialect& dialect : tagwright::Dialects())
        expected.emplace_back(RulesMenu::DialectItemName(dialect.name), QString::fromStdString(dialect.title));
    expected.insert(expected.end(), {{"N3", ""},
                                     {"RulesFormatIni1", "Format.ini"},
                                     {"OpenRulesFile1", "Open Rules File…"},
                                     {"N4", ""},
                                     {"Preview1", "Preview"}});
    const QList<QAction*> actions = window_->Rules1->actions();
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->text(), expected[i].second);
        EXPECT_EQ(action->isSeparator(), expected[i].second.isEmpty());
        EXPECT_EQ(action->objectName(), expected[i].first);
    }
    EXPECT_EQ(RulesMenu::DialectItemName("phpbb"), "RulesPhpbb1");
    EXPECT_EQ(item("RulesPhpbb1")->text(), "phpBB 3.3");
    EXPECT_FALSE(window_->Rules1->Preview1->isCheckable());
    EXPECT_EQ(checkedItem(), "RulesFormatIni1");
}

// Each dialect's item loads exactly that preset in place of the table and takes the check.
TEST_F(WindowRulesMenu, ADialectReplacesTheTableAndTakesTheCheck) {
    for (const tagwright::Dialect& dialect : tagwright::Dialects()) {
        const std::string objectName = RulesMenu::DialectItemName(dialect.name).toStdString();

        item(objectName.c_str())->trigger();

        EXPECT_EQ(describe(TextsToFind), rulesOf(tagwright::DialectPath(dialect.name))) << dialect.name;
        EXPECT_FALSE(TextsToFind.empty()) << dialect.name;
        EXPECT_EQ(checkedItem().toStdString(), objectName);
        EXPECT_EQ(window_->Rules1->ActiveName().toStdString(), dialect.title);
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_F(WindowRulesMenu, FormatIniIsReadFromTheWorkingDirectoryAgain) {
    item("RulesPhpbb1")->trigger();
    writeFile("Format.ini", kTwoRules);

    window_->Rules1->RulesFormatIni1->trigger();

    EXPECT_EQ(describe(TextsToFind), (std::vector<std::string>{"#Format i", "#Size big"}));
    EXPECT_EQ(checkedItem(), "RulesFormatIni1");
    EXPECT_EQ(window_->Memo2.Count(), 6u);
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(WindowRulesMenu, OpenRulesFileLoadsTheChosenFileAndCancelKeepsTheSet) {
    writeFile("forum.ini", kTwoRules);
    item("RulesPhpbb1")->trigger();
    const std::vector<std::string> phpbb = describe(TextsToFind);
    dialogAnswers_ = {QString(), path("forum.ini")};

    window_->Rules1->OpenRulesFile1->trigger();

    EXPECT_EQ(describe(TextsToFind), phpbb);
    EXPECT_EQ(checkedItem(), "RulesPhpbb1");

    window_->Rules1->OpenRulesFile1->trigger();

    EXPECT_EQ(describe(TextsToFind), (std::vector<std::string>{"#Format i", "#Size big"}));
    EXPECT_EQ(checkedItem(), "OpenRulesFile1");
    EXPECT_EQ(window_->Rules1->ActiveName(), "forum.ini");
    ASSERT_EQ(dialogsShown_.size(), 2u);
    EXPECT_EQ(dialogsShown_[1], std::pair(FileDialog::Kind::Open, QString()));
    EXPECT_TRUE(errors_.isEmpty());
}

struct FaultCase {
    const char* name;
    const char* rules;    // null: the file is missing
    const char* message;  // as shown, after the file's name; null: the classic message
    std::vector<std::string> kept;
};

// A fault is shown as at start; the rules read before it stay and the chosen set is checked.
TEST_F(WindowRulesMenu, AFaultInAChosenFileIsShownAndTheRulesBeforeItStay) {
    const FaultCase cases[] = {
        {"UnknownStyle", "#Format\nBold\nb\n#Style\nBolt\nx\n",
         " line 5: unknown style 'Bolt' (Bold, Italic, Underline, Strikeout)", {"#Format b"}},
        {"ClassicValue", "#Format\nBold\nb\n#Size\nbig\nx\n", nullptr, {"#Format b", "#Size "}},
        {"MissingFile", nullptr, nullptr, {}},
    };
    for (const FaultCase& c : cases) {
        const QString file = path(QString::fromUtf8(c.name) + ".ini");
        if (c.rules)
            writeFile(QString::fromUtf8(c.name) + ".ini", c.rules);
        errors_.clear();
        dialogAnswers_ = {file};

        window_->Rules1->OpenRulesFile1->trigger();

        const QString expected = !c.rules     ? "Cannot open file " + file + "."
                                 : c.message ? QString::fromUtf8(c.name) + ".ini" + QString::fromUtf8(c.message)
                                             : QStringLiteral("'big' is not a valid integer value.");
        EXPECT_EQ(errors_.join(u'\n').toStdString(), expected.toStdString()) << c.name;
        EXPECT_EQ(describe(TextsToFind), c.kept) << c.name;
        EXPECT_EQ(checkedItem(), "OpenRulesFile1") << c.name;
    }
}

// The scan walks the rule table, so no set may replace it until the walk has returned; Preview
// only reads, and shows the document as far as the walk has tagged it.
TEST_F(WindowRulesMenu, NoSetCanBeChosenDuringAScanButPreviewCan) {
    // Short paragraphs with a step at every character: the scan takes many event rounds.
    tagwright::RichText document;
    for (int i = 0; i < 2000; ++i) {
        document.text(u"x", formatWith(i % 2 == 0, 10));
        if (i % 40 == 39)
            document.paragraphBreak(formatWith(false, 10));
    }
    window_->RichEdit1->setRichText(document);
    bool choiceLockedDuringScan = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (choiceLockedDuringScan || !window_->RichEdit1->isReadOnly())
            return;
        item("RulesPhpbb1")->trigger();
        window_->Rules1->Preview1->trigger();
        choiceLockedDuringScan = !item("RulesPhpbb1")->isEnabled();
    });
    poll.start(0);

    window_->ScanNow1->trigger();

    EXPECT_TRUE(choiceLockedDuringScan);
    EXPECT_EQ(describe(TextsToFind), (std::vector<std::string>{"#Format b"}));
    EXPECT_EQ(checkedItem(), "RulesFormatIni1");
    EXPECT_TRUE(item("RulesPhpbb1")->isEnabled());
    const auto* preview = window_->findChild<PreviewWindow*>("PreviewWindow1");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->TextLength(), 2000 + 2 * 50);  // the text without its tags
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

struct PreviewCase {
    const char* name;
    const char* itemName;  // the rules set chosen before the scan
};

// The Preview reads the scanned text back with the rules in use: the tags are gone and their
// text has the style, color and size they stand for; untagged text has the body size.
TEST_F(WindowRulesMenu, PreviewShowsTheScannedTextAsTheForumWould) {
    writeFile("Format.ini", "#Format\nBold\nb\n#Format\nItalic\ni\n#Color\nclRed\nred\n#Size\n14\nbig\n");
    const PreviewCase cases[] = {{"FormatIni", "RulesFormatIni1"}, {"Phpbb", "RulesPhpbb1"}};
    tagwright::CharFormat italic = formatWith(false, 10);
    italic.italic = true;
    for (const PreviewCase& c : cases) {
        window_->RichEdit1->setRichText(makeDocument({{u"plain ", formatWith(false, 10)},
                                                      {u"bold", formatWith(true, 10)},
                                                      {u" it", italic},
                                                      {u" red", formatWith(false, 10, 0x0000FFu)},
                                                      {u" big", formatWith(false, 14)},
                                                      {u" end", formatWith(false, 10)}}));
        item(c.itemName)->trigger();
        window_->ScanNow1->trigger();
        ASSERT_NE(window_->RichEdit1->Text(), u"plain bold it red big end") << c.name << ": the scan tagged nothing";

        window_->Rules1->Preview1->trigger();

        auto* preview = window_->findChild<PreviewWindow*>("PreviewWindow1");
        ASSERT_NE(preview, nullptr) << c.name;
        EXPECT_TRUE(preview->isVisible() && preview->isWindow() && preview->isReadOnly()) << c.name;
        const tagwright::RichText shown = preview->toRichText();
        EXPECT_EQ(shown.Text(), u"plain bold it red big end") << c.name;
        struct Expected {
            std::int32_t position;
            tagwright::TFontStyles style;
            tagwright::TColor color;
            std::int32_t points;
        };
        const Expected expected[] = {
            {0, 0, tagwright::clWindowText, 10},             {6, tagwright::fsBold, tagwright::clWindowText, 10},
            {11, tagwright::fsItalic, tagwright::clWindowText, 10}, {14, 0, 0x0000FF, 10},
            {18, 0, tagwright::clWindowText, 14},            {22, 0, tagwright::clWindowText, 10},
        };
        for (const Expected& e : expected) {
            const tagwright::CharFormat format = shown.formatAt(e.position);
            EXPECT_EQ(format.style(), e.style) << c.name << " at " << e.position;
            EXPECT_EQ(format.color(), e.color) << c.name << " at " << e.position;
            EXPECT_EQ(format.points(), e.points) << c.name << " at " << e.position;
        }
    }
    EXPECT_EQ(window_->findChildren<PreviewWindow*>().size(), 1) << "a second Preview opens a second window";
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

struct ShownBlock {
    std::string text;
    QTextListFormat::Style marker;  // ListStyleUndefined: none
    std::string number;             // the item's number as drawn; empty for bullets and none
    int indent;                     // the paragraph's own and its list's, as Qt lays them out
};

// The Preview draws each item's bullet or number in its level's counting style, nested levels
// indented, the outer items counting on after a nested list, a line of an item without a
// marker of its own at the item's text, and the next list from 1 again: with a forum's reader
// and with a rules file's.
TEST_F(WindowRulesMenu, PreviewDrawsListMarkersInEachLevelsCountingStyle) {
    const std::u16string post =
        u"[list=1][*]one\n[list=a][*]x\n[*]y[/list]\n[*]two\nits second line\n[list=i][*]r\n[*]s[/list][/list]\n"
        u"[list=I][*]R[/list]\n[list=A][*]again[list][*]dot[/list][/list]\nafter";
    const ShownBlock expected[] = {
        {"one", QTextListFormat::ListDecimal, "1.", 1},         {"x", QTextListFormat::ListLowerAlpha, "a.", 2},
        {"y", QTextListFormat::ListLowerAlpha, "b.", 2},        {"two", QTextListFormat::ListDecimal, "2.", 1},
        {"its second line", QTextListFormat::ListStyleUndefined, "", 1},
        {"r", QTextListFormat::ListLowerRoman, "i.", 2},        {"s", QTextListFormat::ListLowerRoman, "ii.", 2},
        {"R", QTextListFormat::ListUpperRoman, "I.", 1},        {"again", QTextListFormat::ListUpperAlpha, "A.", 1},
        {"dot", QTextListFormat::ListCircle, "", 2},            {"after", QTextListFormat::ListStyleUndefined, "", 0},
    };
    for (const char* itemName : {"RulesPhpbb1", "OpenRulesFile1"}) {
        PreviewWindow* preview = previewOf(post, itemName, "phpbb");
        ASSERT_NE(preview, nullptr) << itemName;
        std::vector<ShownBlock> shown;
        for (QTextBlock block = preview->document()->begin(); block.isValid(); block = block.next()) {
            const QTextList* list = block.textList();
            const QTextListFormat::Style marker = list ? list->format().style() : QTextListFormat::ListStyleUndefined;
            const bool numbered = list && marker <= QTextListFormat::ListDecimal;  // Qt's bullets are -1 to -3
            shown.push_back({block.text().toStdString(), marker, numbered ? list->itemText(block).toStdString() : std::string(),
                             block.blockFormat().indent() + (list ? list->format().indent() : 0)});
        }
        ASSERT_EQ(shown.size(), std::size(expected)) << itemName;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, expected[i].text) << itemName << " block " << i;
            EXPECT_EQ(shown[i].marker, expected[i].marker) << itemName << " " << expected[i].text;
            EXPECT_EQ(shown[i].number, expected[i].number) << itemName << " " << expected[i].text;
            EXPECT_EQ(shown[i].indent, expected[i].indent) << itemName << " " << expected[i].text;
        }
        // The line without a marker is still its item's, as the reader gave it.
        const tagwright::RichText read = preview->toRichText();
        const std::int32_t line = std::int32_t(read.Text().find(u"its second"));
        EXPECT_TRUE(read.paragraphFormatAt(line).list.continuesItem) << itemName;
        EXPECT_EQ(read.paragraphFormatAt(line).list.level, 1) << itemName;
    }
}

struct ForumTextCase {
    const char* itemName;
    const char* forum;  // the preset, for a rules file of one's own
    std::u16string post;
    std::u16string shown;
};

// A forum preset's Preview reads the post as that forum's parser does, so what the forum leaves
// as text is seen there; a rules file's Preview reads the tags of its rules.
TEST_F(WindowRulesMenu, ForumPresetPreviewShowsTagTextTheForumLeavesAsText) {
    const ForumTextCase cases[] = {
        {"RulesSmf1", "smf", u"[b]a[i]b[/b]c[/i]", u"abc[/i]"},
        {"OpenRulesFile1", "smf", u"[b]a[i]b[/b]c[/i]", u"abc"},
        {"RulesPhpbb1", "phpbb", u"[size=300]z[/size] [size=150]y[/size]", u"[size=300]z[/size] y"},
        {"RulesMybb1", "mybb", u"[B]up[/B] [url=\"https://z.org\"]z[/url]", u"up [url=\"https://z.org\"]z[/url]"},
    };
    for (const ForumTextCase& c : cases) {
        PreviewWindow* preview = previewOf(c.post, c.itemName, c.forum);
        ASSERT_NE(preview, nullptr) << c.itemName;
        EXPECT_EQ(preview->toRichText().Text(), c.shown) << c.itemName << " " << c.forum;
    }
}

// The rows of a forum's table are drawn as a table, each cell's text in its cell; phpBB has no
// table tag, so the tags stay text there.
TEST_F(WindowRulesMenu, PreviewDrawsTheForumsTablesAsTables) {
    const std::u16string post = u"before\n[table][tr][td]a[/td][td]b b[/td][/tr]\n[tr][td]c[/td][td]d[/td][/tr][/table]\nafter";
    for (const char* itemName : {"RulesSmf1", "OpenRulesFile1", "RulesPhpbb1"}) {
        PreviewWindow* preview = previewOf(post, itemName, "smf");
        ASSERT_NE(preview, nullptr) << itemName;
        std::vector<std::string> cells;
        int tables = 0;
        for (QTextFrame* frame : preview->document()->rootFrame()->childFrames()) {
            const auto* table = qobject_cast<QTextTable*>(frame);
            if (!table) continue;
            ++tables;
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                    cell.setPosition(table->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
                    cells.push_back(cell.selectedText().toStdString());
                }
        }
        const bool hasTables = std::string(itemName) != "RulesPhpbb1";
        EXPECT_EQ(tables, hasTables ? 1 : 0) << itemName;
        const std::vector<std::string> expected = hasTables ? std::vector<std::string>{"a", "b b", "c", "d"} : std::vector<std::string>();
        EXPECT_EQ(cells, expected) << itemName;
        const QString text = preview->document()->toPlainText();
        EXPECT_TRUE(text.startsWith("before") && text.endsWith("after")) << itemName << ": " << text.toStdString();
        EXPECT_EQ(text.contains("[td]"), !hasTables) << itemName;
    }
}

// A post opens as the checked forum reads it, into a document that saves as RTF.
TEST_F(WindowRulesMenu, OpenForumPostReadsThePostAsTheCheckedForum) {
    writeFile("post.txt", "Plain [B]bold[/b] [color=#ff0000]red[/color] end");
    item("RulesPhpbb1")->trigger();
    dialogAnswers_ = {path("post.txt"), path("post.rtf")};

    window_->OpenForumPost1->trigger();
    window_->SaveFile1->trigger();

    ASSERT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    for (const tagwright::RichText& document :
         {window_->RichEdit1->toRichText(), tagwright::LoadDocumentFile(path("post.rtf").toStdString())}) {
        EXPECT_EQ(document.Text(), u"Plain bold red end");
        EXPECT_FALSE(document.formatAt(5).bold);
        EXPECT_TRUE(document.formatAt(6).bold);
        EXPECT_FALSE(document.formatAt(10).bold);
        EXPECT_EQ(document.formatAt(11).color(), 0x0000FF);
        EXPECT_EQ(document.formatAt(6).points(), tagwright::kPostBodyPoints);
    }
    EXPECT_TRUE(readFile("post.rtf").startsWith("{\\rtf"));
}

// A rules file of one's own names no forum: the command says so before any dialog, and the
// document stays. Format.ini checked again after a preset is such a file.
TEST_F(WindowRulesMenu, OpenForumPostWithoutAForumIsReported) {
    writeFile("post.txt", "[b]bold[/b]");
    item("RulesPhpbb1")->trigger();
    window_->Rules1->RulesFormatIni1->trigger();

    window_->OpenForumPost1->trigger();

    EXPECT_EQ(errors_, QStringList({"Choose a forum in the Rules menu to open its posts."}));
    EXPECT_TRUE(dialogsShown_.empty());
    EXPECT_EQ(window_->RichEdit1->Text(), u"");
}

}  // namespace
