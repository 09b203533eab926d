// SPDX-License-Identifier: MIT
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "rich_edit.h"
#include "support/char_format_printer.h"
#include "support/document_builder.h"
#include "support/rule_builder.h"
#include "support/scan_harness.h"

using namespace tagwright;
using tagwright::testing::documentOf;
using tagwright::testing::format;
using tagwright::testing::inRole;
using tagwright::testing::ScanHarness;

namespace {

CharFormat withFamily(CharFormat base, std::string family) {
    base.family = std::move(family);
    return base;
}

struct DocumentCase {
    const char* name;
    RichText document;
};

// Documents whose positions, formats and paragraph marks the adapter must keep exactly.
std::vector<DocumentCase> documents() {
    const CharFormat boldRed = format(fsBold, 200, 0x0000FF);
    const CharFormat exact = format(fsItalic | fsUnderline, 159, 0x000000);  // explicit black, 7.95 pt
    const CharFormat struck = withFamily(format(fsStrikeOut, 210), "Courier New");
    const CharFormat substituted = withFamily(format(0, 300, 0x0080FF), "No Such Family On This Desktop");
    std::vector<DocumentCase> cases;
    cases.push_back({"Empty", RichText()});
    cases.push_back({"TwoLines", documentOf({{u"ab\ncd", format()}})});
    cases.push_back({"MixedRuns", documentOf({{u"plain ", format()}, {u"bold red", boldRed}, {u" exact", exact}})});
    // The break's own format differs from the text on both sides of it.
    cases.push_back({"MarkFormat", documentOf({{u"ab", format()}, {u"\n", boldRed}, {u"cd", exact}})});
    cases.push_back({"EmptyLinesAndTrailingBreak", documentOf({{u"\n\nx\n", struck}, {u"\n", exact}})});
    cases.push_back({"FamiliesAndSurrogates", documentOf({{u"\U0001F600 wide", substituted}, {u"\nnext", struck}})});
    // A list label and a cell's tab that look like the text around them.
    cases.push_back({"Roles", documentOf({{u"1.\t", inRole(TextRole::ListLabel)}, {u"one", format()},
                                          {u"\t", inRole(TextRole::CellSeparator)}, {u"two\n", format()}})});
    return cases;
}

class RichEditTest : public ::testing::Test {
protected:
    RichEdit edit;
};

void expectSameFormats(const RichText& expected, const RichText& actual) {
    ASSERT_EQ(actual.Text(), expected.Text());
    for (std::int32_t p = 0; p < expected.TextLength(); ++p)
        EXPECT_EQ(actual.formatAt(p), expected.formatAt(p)) << "position " << p;
}

std::vector<RunRecord> runsFrom(const Editor& editor, std::int32_t p) {
    std::vector<RunRecord> runs;
    editor.ReadRuns(p, std::numeric_limits<std::size_t>::max(), {.family = true, .role = true}, runs);
    return runs;
}

// The adapter's answers against the engine's document, at every caret and every one-character
// selection: the reads, the selection read back, the end of the attribute run, the runs that
// follow and the text.
void expectSameAnswers(Editor& expected, Editor& actual) {
    ASSERT_EQ(actual.Text(), expected.Text());
    ASSERT_EQ(actual.TextLength(), expected.TextLength());
    for (std::int32_t p = 0; p <= expected.TextLength() + 1; ++p) {
        for (std::int32_t length : {0, 1}) {
            for (Editor* editor : {&expected, &actual}) {
                editor->SetSelStart(p);
                editor->SetSelLength(length);
            }
            SCOPED_TRACE(::testing::Message() << "position " << p << " length " << length);
            EXPECT_EQ(actual.SelStart(), expected.SelStart());
            EXPECT_EQ(actual.SelLength(), expected.SelLength());
            EXPECT_EQ(actual.SelStyle(), expected.SelStyle());
            EXPECT_EQ(actual.SelSize(), expected.SelSize());
            EXPECT_EQ(actual.SelColor(), expected.SelColor());
        }
        EXPECT_EQ(actual.AttributeRunEnd(p), expected.AttributeRunEnd(p)) << "position " << p;
        EXPECT_EQ(runsFrom(actual, p), runsFrom(expected, p)) << "position " << p;
        for (const std::int32_t to : {p + 1, p + 3, expected.TextLength()}) {
            std::u16string actualText;
            std::u16string expectedText;
            actual.AppendText(p, to, actualText);
            expected.AppendText(p, to, expectedText);
            EXPECT_EQ(actualText, expectedText) << "from " << p << " to " << to;
        }
    }
}

TEST_F(RichEditTest, SetRichTextRoundTripsTextFormatsAndParagraphMarks) {
    for (DocumentCase& documentCase : documents()) {
        SCOPED_TRACE(documentCase.name);
        edit.setRichText(documentCase.document);
        expectSameFormats(documentCase.document, edit.toRichText());
        expectSameAnswers(documentCase.document, edit);
    }
}

TEST_F(RichEditTest, InsertTextTakesTheInsertionPointsFormatLikeTheEngine) {
    for (DocumentCase& documentCase : documents()) {
        SCOPED_TRACE(documentCase.name);
        for (std::int32_t p = 0; p <= documentCase.document.TextLength(); ++p) {
            RichText expected = documentCase.document;
            edit.setRichText(expected);
            for (Editor* editor : {static_cast<Editor*>(&expected), static_cast<Editor*>(&edit)}) {
                editor->SetSelStart(p);
                // A caret between CR and LF is no place for text in either document.
                if (p > 0 && editor->Text()[std::size_t(p - 1)] == u'\r') continue;
                editor->InsertText(u"[b]");
            }
            expectSameFormats(expected, edit.toRichText());
            // The runs read after the edit, which adds formats to the document's own.
            EXPECT_EQ(runsFrom(edit, 0), runsFrom(expected, 0));
            EXPECT_EQ(edit.SelStart(), expected.SelStart());
            EXPECT_EQ(edit.SelLength(), 0);
        }
    }
}

TEST_F(RichEditTest, PositionsCountEachBreakAsCarriageReturnAndLineFeed) {
    edit.setRichText(documentOf({{u"ab\nc", format()}, {u"d", format(fsBold)}}));
    EXPECT_EQ(edit.Text(), u"ab\r\ncd");
    EXPECT_EQ(edit.TextLength(), 6);
    edit.SetSelStart(6);
    edit.SetSelLength(1);
    EXPECT_EQ(edit.SelStart(), 6);
    EXPECT_EQ(edit.SelLength(), 0);
    EXPECT_EQ(edit.SelStyle(), fsBold);
    edit.SetSelStart(100);
    EXPECT_EQ(edit.SelStart(), 6);
    // The LF alone is selectable, though Qt's cursor cannot stand between CR and LF.
    edit.SetSelStart(3);
    edit.SetSelLength(1);
    EXPECT_EQ(edit.SelStart(), 3);
    EXPECT_EQ(edit.SelLength(), 1);
    edit.SetSelStart(4);
    edit.InsertText(u"[b]");
    EXPECT_EQ(edit.Text(), u"ab\r\n[b]cd");
}

TEST_F(RichEditTest, ReadsFollowASelectionTheUserMakes) {
    edit.setRichText(documentOf({{u"ab\n", format()}, {u"cd", format(fsItalic, 240, 0x00FF00)}}));
    edit.SetSelStart(0);
    edit.SetSelLength(1);
    // Keys reach a view that catches up with the selection set above first.
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelLength(), 1);
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(edit.SelStart(), 5);
    EXPECT_EQ(edit.SelLength(), 1);
    EXPECT_EQ(edit.SelStyle(), fsItalic);
    EXPECT_EQ(edit.SelSize(), 12);
    EXPECT_EQ(edit.SelColor(), 0x00FF00);
}

// Typed text must take the format InsertText gives (the one the scan reads at a caret), not Qt's:
// Qt takes the break in front at the start of an empty line, and the selection's last character
// when typing replaces a selection.
TEST_F(RichEditTest, TypedTextTakesTheInsertionPointsFormatLikeInsertText) {
    const CharFormat plain = format();
    const CharFormat boldRed = format(fsBold, 200, 0x0000FF);
    const CharFormat italic = format(fsItalic, 300);
    const CharFormat struck = format(fsStrikeOut, 240, 0x00FF00);
    struct TypingCase {
        const char* name;
        RichText document;
        std::int32_t selStart;
        std::int32_t selLength;
    };
    const TypingCase cases[] = {
        {"StartOfLaterLineTakesTheFollowingCharacter", documentOf({{u"ab", plain}, {u"\n", boldRed}, {u"cd", italic}}), 4, 0},
        {"StartOfEmptyLineTakesItsOwnBreak", documentOf({{u"ab", plain}, {u"\n", boldRed}, {u"\n", italic}, {u"cd", struck}}), 4, 0},
        {"EmptyLastLineTakesTheBreakInFront", documentOf({{u"ab", plain}, {u"\n", boldRed}}), 4, 0},
        {"MiddleOfARunKeepsTheRun", documentOf({{u"ab", plain}, {u"cdef", italic}}), 4, 0},
        {"StartOfDocumentTakesTheFirstCharacter", documentOf({{u"ab", italic}, {u"cd", plain}}), 0, 0},
        {"ReplacedSelectionTakesTheCharacterInFront", documentOf({{u"ab", plain}, {u"cd", boldRed}, {u"ef", italic}}), 2, 2},
        {"ReplacedSelectionAtLineStartTakesTheCharacterAfter",
         documentOf({{u"ab\n", plain}, {u"cd", boldRed}, {u"ef", italic}}), 4, 2},
        {"ReplacedLastLineTakesTheBreakInFront", documentOf({{u"ab", plain}, {u"\n", struck}, {u"cd", boldRed}}), 4, 2},
        {"ReplacedWholeDocumentTakesTheDefault", documentOf({{u"ab", boldRed}, {u"\n", italic}, {u"cd", struck}}), 0, 6},
        // Typed text is body text, whatever the role of the text it takes its format from.
        {"BehindAListLabel", documentOf({{u"1.\t", inRole(TextRole::ListLabel, boldRed)}, {u"one", plain}}), 3, 0},
        {"InPlaceOfACellSeparator", documentOf({{u"a", plain}, {u"\t", inRole(TextRole::CellSeparator, italic)}, {u"b", plain}}), 1, 1},
    };
    for (const TypingCase& typingCase : cases) {
        for (const bool inputMethod : {false, true}) {
            SCOPED_TRACE(::testing::Message() << typingCase.name << (inputMethod ? " by input method" : " by keys"));
            RichText expected = typingCase.document;
            edit.setRichText(expected);
            for (Editor* editor : {static_cast<Editor*>(&expected), static_cast<Editor*>(&edit)}) {
                editor->SetSelStart(typingCase.selStart);
                editor->SetSelLength(typingCase.selLength);
            }
            expected.InsertText(u"xy");
            if (inputMethod) {
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("xy"));
                QCoreApplication::sendEvent(&edit, &commit);
            } else {
                QTest::keyClicks(&edit, "xy");
            }
            expectSameFormats(expected, edit.toRichText());
            // The runs read after the edit, which adds formats to the document's own.
            EXPECT_EQ(runsFrom(edit, 0), runsFrom(expected, 0));
            EXPECT_EQ(edit.SelStart(), expected.SelStart());
        }
    }
}

TEST_F(RichEditTest, TypedBreaksAreParagraphBreaksInTheDefaultFormat) {
    edit.setRichText(documentOf({{u"old", format(fsBold, 400)}}));
    edit.clearDocument();
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "cd");
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&edit, "ef");
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    EXPECT_EQ(edit.Text(), u"ab\r\ncd\r\nef\r\n");
    EXPECT_EQ(edit.document()->toRawText().count(QChar::LineSeparator), 0);
    const RichText typed = edit.toRichText();
    for (std::int32_t p = 0; p < typed.TextLength(); ++p)
        EXPECT_EQ(typed.formatAt(p), defaultCharFormat()) << "position " << p;
    edit.SetSelStart(1);
    EXPECT_EQ(edit.SelStyle(), 0);
    EXPECT_EQ(edit.SelSize(), 8);
    EXPECT_EQ(edit.SelColor(), clWindowText);
}

TEST_F(RichEditTest, ClearedDocumentReadsTheDefaultFormat) {
    edit.setRichText(documentOf({{u"old", format(fsBold, 400, 0x0000FF)}}));
    edit.clearDocument();
    EXPECT_EQ(edit.TextLength(), 0);
    EXPECT_EQ(edit.SelStyle(), 0);
    EXPECT_EQ(edit.SelSize(), 8);
    EXPECT_EQ(edit.SelColor(), clWindowText);
    edit.InsertText(u"x");
    EXPECT_EQ(edit.toRichText().formatAt(0), defaultCharFormat());
}

// Guards against per-call walks over a paragraph: a scan of one long paragraph whose format
// changes at every character once took minutes. The CTest timeout catches that case; the tagged
// text must equal the engine's.
TEST_F(RichEditTest, ScanOfOneLongParagraphOfAlternatingFormatsTagsLikeTheEngine) {
    constexpr int kCharacters = 50'000;
    const CharFormat boldSmall = format(fsBold, 240);
    const CharFormat italicRedLarge = format(fsItalic, 280, 0x0000FF);
    RichText expected;
    for (int i = 0; i < kCharacters; ++i) expected.text(i % 3 == 0 ? u"x" : u"y", i % 2 == 0 ? boldSmall : italicRedLarge);
    expected.paragraphBreak(boldSmall);
    edit.setRichText(expected);
    const TTextsToFind rules = {tagwright::testing::formatRule(fsBold, "b"), tagwright::testing::formatRule(fsItalic, "i"),
                                tagwright::testing::colorRule(0x0000FF, "red"), tagwright::testing::sizeRule(12, "normal"),
                                tagwright::testing::sizeRule(14, "big")};
    for (Editor* editor : {static_cast<Editor*>(&expected), static_cast<Editor*>(&edit)}) {
        ScanHarness harness(*editor, rules);
        harness.scan.ScanAllText();
    }
    ASSERT_EQ(edit.Text(), expected.Text());
    expectSameFormats(expected, edit.toRichText());
}

}  // namespace
