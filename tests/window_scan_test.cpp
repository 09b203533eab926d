// SPDX-License-Identifier: MIT
#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "window_fixture.h"

namespace {

// x bold at 10 points, y bold at 14, z plain at 14.
tagwright::RichText workedExample() {
    return makeDocument({{u"x", formatWith(true, 10)}, {u"y", formatWith(true, 14)}, {u"z", formatWith(false, 14)}});
}

// Bold throughout, the size changing at every character so that each one is its own step;
// short paragraphs keep the editor's layout cheap while the window repaints during the scan.
// Long enough that the walk spans many of the window's event rounds.
tagwright::RichText longBoldDocument(std::u16string& text, int characters = 20000) {
    tagwright::RichText document;
    for (int i = 0; i < characters; ++i) {
        const tagwright::CharFormat format = formatWith(true, 10 + i % 2);
        const char16_t character = static_cast<char16_t>(u'a' + i % 26);
        document.text(std::u16string(1, character), format);
        text += character;
        if (i % 40 == 39) {
            document.paragraphBreak(format);
            text += u"\r\n";
        }
    }
    return document;
}

class WindowScan : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("Format.ini", "#Format\nBold\nb\n#Size\n14\nbig\n");
        window_ = createWindow();
    }

    // Runs `during` at every event processing of the scan that `command` starts.
    void scanWhile(QAction* command, const std::function<void()>& during) const {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, during);
        poll.start(0);
        command->trigger();
    }

    std::unique_ptr<TForm1> window_;
};

TEST_F(WindowScan, BothScanCommandsTagTheDocumentAndCopyTheLastTag) {
    for (QAction* command : {window_->ScanNow1, window_->est1}) {
        window_->RichEdit1->setRichText(workedExample());
        QGuiApplication::clipboard()->setText("before");

        command->trigger();

        EXPECT_EQ(window_->RichEdit1->Text(), u"[b]x[big]y[/b]z[/big]") << command->objectName().toStdString();
        EXPECT_EQ(clipboardText(), "[/big]");
    }
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(WindowScan, AnEmptyRuleTableLeavesTheClipboardAlone) {
    TextsToFind.clear();
    window_->RichEdit1->setRichText(workedExample());
    QGuiApplication::clipboard()->setText("before");

    window_->ScanNow1->trigger();

    EXPECT_EQ(window_->RichEdit1->Text(), u"xyz");
    EXPECT_EQ(clipboardText(), "before");
}

// The walk ends at its next test after "Abort Scan"; the open run is closed directly behind
// the last character examined and the rest of the document stays untouched.
TEST_F(WindowScan, AbortClosesTheOpenRunsBehindTheLastExaminedCharacter) {
    std::u16string original;
    // Long enough that the walk still goes on when the window next takes events after the
    // first tag: a shorter one may be tagged whole in between, as fast as the walk now is.
    window_->RichEdit1->setRichText(longBoldDocument(original, 400000));
    bool lockedDuringScan = false;

    scanWhile(window_->ScanNow1, [&] {
        if (window_->RichEdit1->Text().starts_with(u"[b]") && !ScanAborted) {
            lockedDuringScan = window_->RichEdit1->isReadOnly() && !window_->OpenFile1->isEnabled() &&
                               !window_->paste1->isEnabled() && !window_->ScanNow1->isEnabled() &&
                               !window_->est1->isEnabled() && window_->AbortScan1->isEnabled();
            window_->AbortScan1->trigger();
        }
    });

    const std::u16string text = window_->RichEdit1->Text();
    const std::size_t close = text.find(u"[/b]");
    ASSERT_NE(close, std::u16string::npos);
    const std::size_t examined = close - 3;
    EXPECT_GT(examined, 0u);
    EXPECT_LT(examined, original.size());
    EXPECT_EQ(text, u"[b]" + original.substr(0, examined) + u"[/b]" + original.substr(examined));
    EXPECT_EQ(window_->windowTitle(), "Scan Aborted");
    EXPECT_EQ(clipboardText(), "[/b]");
    EXPECT_TRUE(lockedDuringScan);
    EXPECT_FALSE(window_->RichEdit1->isReadOnly());
    for (QAction* command : {window_->OpenFile1, window_->OpenForumPost1, window_->paste1, window_->ScanNow1, window_->est1})
        EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
}

TEST_F(WindowScan, ANewScanStartsWithTheAbortFlagCleared) {
    window_->AbortScan1->trigger();
    window_->RichEdit1->setRichText(workedExample());

    window_->ScanNow1->trigger();

    EXPECT_EQ(window_->RichEdit1->Text(), u"[b]x[big]y[/b]z[/big]");
    EXPECT_EQ(window_->windowTitle(), "Scan Aborted");
}

// "Close" during a scan lets the walk go on (here until "Abort Scan"); the window closes after.
TEST_F(WindowScan, CloseDuringAScanWaitsForTheScan) {
    std::u16string original;
    window_->RichEdit1->setRichText(longBoldDocument(original, 400000));
    window_->show();
    bool closeRequested = false;
    bool walkWentOnAfterClose = false;

    scanWhile(window_->ScanNow1, [&] {
        if (closeRequested && !ScanAborted) {
            walkWentOnAfterClose = window_->isVisible() && window_->RichEdit1->isReadOnly();
            window_->AbortScan1->trigger();
        } else if (!closeRequested && window_->RichEdit1->Text().starts_with(u"[b]")) {
            window_->Close1->trigger();
            closeRequested = true;
        }
    });

    EXPECT_TRUE(walkWentOnAfterClose);
    EXPECT_NE(window_->RichEdit1->Text().find(u"[/b]"), std::u16string::npos);
    EXPECT_FALSE(window_->isVisible());
}

}  // namespace
