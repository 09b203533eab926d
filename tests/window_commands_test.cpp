// SPDX-License-Identifier: MIT
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>

#include <gtest/gtest.h>

#include <optional>

#include "formats/document_file.h"
#include "window_fixture.h"

namespace {

class WindowCommands : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeFile("Format.ini", "#Format\nBold\nb\n");
        window_ = createWindow();
    }

    void type(const QString& text) const {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(window_->RichEdit1, &press);
        }
    }

    std::unique_ptr<TForm1> window_;
};

TEST_F(WindowCommands, TypedTextGetsTheDefaultFormat) {
    type("ab");

    EXPECT_EQ(window_->RichEdit1->Text(), u"ab");
    const tagwright::RichText document = window_->RichEdit1->toRichText();
    EXPECT_EQ(document.formatAt(0), tagwright::defaultCharFormat());
    EXPECT_EQ(document.formatAt(1), tagwright::defaultCharFormat());
}

TEST_F(WindowCommands, OpenThenCancelChangesNothing) {
    type("kept");
    QGuiApplication::clipboard()->setText("clip");
    dialogAnswers_.append(QString());

    window_->OpenFile1->trigger();

    EXPECT_EQ(window_->RichEdit1->Text(), u"kept");
    EXPECT_EQ(window_->windowTitle(), "Tagwright");
    EXPECT_EQ(clipboardText(), "clip");
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(WindowCommands, OpenOfAMissingTypedNameIsReportedAndKeepsTheDocument) {
    type("kept");
    dialogAnswers_.append(path("nothing.rtf"));

    window_->OpenFile1->trigger();

    EXPECT_EQ(errors_, QStringList({"Cannot open file " + path("nothing.rtf") + "."}));
    EXPECT_EQ(window_->RichEdit1->Text(), u"kept");
}

// Open File reads every format the engine reads, by content; a broken package is reported
// with its name and what is wrong, and the document stays.
TEST_F(WindowCommands, OpenReadsDocxAndOdt) {
    dialogAnswers_ = {QString(TAGWRIGHT_DOCX_CORPUS_DIR) + "/word2013-colors.docx",
                      QString(TAGWRIGHT_ODT_CORPUS_DIR) + "/lo63-basic-styles.odt", path("broken.docx")};
    writeFile("broken.docx", QByteArray("PK\x03\x04 not really an archive"));

    window_->OpenFile1->trigger();
    EXPECT_TRUE(window_->RichEdit1->Text().starts_with(u"RAINBOW"));
    EXPECT_EQ(window_->RichEdit1->toRichText().formatAt(0).color(), 0x0000FF);
    window_->OpenFile1->trigger();
    EXPECT_TRUE(window_->RichEdit1->Text().starts_with(u"Basic inline styles"));
    EXPECT_TRUE(errors_.isEmpty());

    window_->OpenFile1->trigger();
    EXPECT_EQ(errors_, QStringList({path("broken.docx") + ": damaged or truncated zip archive (Not a zip archive)"}));
    EXPECT_TRUE(window_->RichEdit1->Text().starts_with(u"Basic inline styles"));
}

// Each dialog opens with the last name chosen in it; the start-up document is neither's.
TEST_F(WindowCommands, EachDialogRemembersItsOwnLastName) {
    writeFile("first.txt", "first");
    writeFile("second.txt", "second");
    window_ = createWindow({"first.txt"});
    dialogAnswers_ = {path("second.txt"), QString(), QString()};

    window_->OpenFile1->trigger();
    window_->OpenFile1->trigger();
    window_->SaveFile1->trigger();

    EXPECT_EQ(window_->RichEdit1->Text(), u"second");
    ASSERT_EQ(dialogsShown_.size(), 3u);
    EXPECT_EQ(dialogsShown_[0], std::pair(FileDialog::Kind::Open, QString()));
    EXPECT_EQ(dialogsShown_[1], std::pair(FileDialog::Kind::Open, path("second.txt")));
    EXPECT_EQ(dialogsShown_[2], std::pair(FileDialog::Kind::Save, QString()));
}

// Saving writes RTF whatever the name, replaces an existing file and adds no extension.
TEST_F(WindowCommands, SaveWritesRtfUnderExactlyTheChosenName) {
    writeFile("old.txt", "old content");
    type("hello");
    for (const QString name : {"old.txt", "bare"}) {
        dialogAnswers_.append(path(name));
        window_->SaveFile1->trigger();

        EXPECT_TRUE(readFile(name).startsWith("{\\rtf")) << name.toStdString();
        EXPECT_EQ(tagwright::LoadDocumentFile(path(name).toStdString()).Text(), u"hello");
    }
    EXPECT_EQ(QDir(workDir_.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
              QStringList({"bare", "Format.ini", "old.txt"}));
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(WindowCommands, SaveIntoAMissingFolderIsReported) {
    const QString target = path("missing/doc.rtf");
    dialogAnswers_.append(target);

    window_->SaveFile1->trigger();

    EXPECT_EQ(errors_, QStringList({"Cannot create file " + target + "."}));
    EXPECT_FALSE(QFile::exists(target));
}

struct ColorCase {
    const char* name;
    std::optional<std::uint32_t> rgb;  // none: typed text
    const char* code;
};

TEST_F(WindowCommands, FindColorCodeShowsAndCopiesTheSelectionsColor) {
    const ColorCase cases[] = {
        {"TypedText", std::nullopt, "clWindowText"},
        {"PureRed", 0x0000FFu, "clRed"},
        {"Orange", 0x0080FFu, "$000080FF"},
    };
    for (const ColorCase& c : cases) {
        window_->RichEdit1->clearDocument();
        if (c.rgb)
            window_->RichEdit1->setRichText(makeDocument({{u"abc", formatWith(false, 10, c.rgb)}}));
        else
            type("abc");
        window_->RichEdit1->SetSelStart(1);
        window_->RichEdit1->SetSelLength(1);
        auto* richContent = new QMimeData;
        richContent->setData("text/rtf", "{\\rtf1 rich}");
        richContent->setHtml("<b>rich</b>");
        QGuiApplication::clipboard()->setMimeData(richContent);

        window_->Color1->trigger();

        EXPECT_EQ(window_->windowTitle(), c.code) << c.name;
        EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList({"text/plain"})) << c.name;
        EXPECT_EQ(clipboardText(), c.code) << c.name;
        EXPECT_EQ(window_->RichEdit1->SelStart(), 1) << c.name;
        EXPECT_EQ(window_->RichEdit1->SelLength(), 1) << c.name;
        EXPECT_EQ(window_->RichEdit1->Text(), u"abc") << c.name;
    }
    EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(WindowCommands, CopyAndPasteGoThroughTheEditor) {
    type("abc");
    window_->RichEdit1->SetSelStart(0);
    window_->RichEdit1->SetSelLength(2);

    window_->Copy1->trigger();
    window_->RichEdit1->SetSelStart(3);
    window_->paste1->trigger();

    EXPECT_EQ(clipboardText(), "ab");
    EXPECT_EQ(window_->RichEdit1->Text(), u"abcab");
}

TEST_F(WindowCommands, CloseEndsTheWindowWithoutAQuestion) {
    type("unsaved");
    window_->show();

    window_->Close1->trigger();

    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(errors_.isEmpty());
}

}  // namespace
