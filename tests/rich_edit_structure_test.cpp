// SPDX-License-Identifier: MIT
// The window's editor and the document's structure: loaded documents show it and read it out
// as the engine has it, typing follows it, and the clipboard carries it both ways.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "model/rich_text.h"
#include "rich_edit.h"
#include "support/document_builder.h"
#include "support/structure_description.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

namespace fs = std::filesystem;

ParagraphFormat paragraphWith(Alignment align, std::int32_t heading = 0) {
    ParagraphFormat format;
    format.align = align;
    format.heading = heading;
    return format;
}

ParagraphFormat listItem(std::int32_t level, ListKind kind) {
    ParagraphFormat format;
    format.list = {level, kind, NumberStyle::Decimal, 1};
    return format;
}

ParagraphFormat cell(std::int32_t row, std::int32_t column) {
    ParagraphFormat format;
    format.cell = {0, row, column, 1, 1};
    return format;
}

// A centred heading, a link, a bulleted list of two items and a table row of two cells.
RichText structured() {
    RichText document;
    document.text(u"Heading", format(fsBold));
    document.paragraphFormat(paragraphWith(Alignment::Center, 1));
    document.paragraphBreak(format());
    document.text(u"go ", format());
    document.link("https://example.org/a");
    document.text(u"there", format(fsUnderline));
    document.link("");
    document.paragraphBreak(format());
    for (const char16_t* item : {u"one", u"two"}) {
        document.text(u"\u2022\t", inRole(TextRole::ListLabel));
        document.text(item, format());
        document.paragraphFormat(listItem(1, ListKind::Bullet));
        document.paragraphBreak(format());
    }
    document.text(u"x", format());
    document.text(u"\t", inRole(TextRole::CellSeparator));
    document.paragraphFormat(cell(0, 0));
    document.cellBoundary();
    document.text(u"y", format());
    document.paragraphFormat(cell(0, 1));
    return document;
}

const std::string kStructured =
    "{center h1}Heading|go <a https://example.org/a>there</a>|{L1b}\u2022\tone|{L1b}\u2022\ttwo|{t0r0c0}x\t\u00A6{t0r0c1}y";

std::vector<QTextBlock> blocksOf(const QTextDocument& document) {
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) blocks.push_back(block);
    return blocks;
}

TEST(RichEditStructureTest, ShowsTheStructureInQtsFormatsAndReadsItOut) {
    RichEdit edit;
    edit.setRichText(structured());
    EXPECT_EQ(DescribeStructure(edit.toRichText()), kStructured);
    EXPECT_EQ(edit.Text(), structured().Text()) << "the text and its positions stay the engine's";

    const std::vector<QTextBlock> blocks = blocksOf(*edit.document());
    ASSERT_EQ(blocks.size(), 5u) << "a table row stays one line";
    EXPECT_TRUE(blocks[0].blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(blocks[0].blockFormat().headingLevel(), 1);
    QTextCursor link(blocks[1]);
    link.setPosition(blocks[1].position() + 4);
    EXPECT_TRUE(link.charFormat().isAnchor());
    EXPECT_EQ(link.charFormat().anchorHref(), QStringLiteral("https://example.org/a"));
    ASSERT_NE(blocks[2].textList(), nullptr);
    EXPECT_EQ(blocks[2].textList(), blocks[3].textList()) << "the items share one list";
    EXPECT_EQ(blocks[2].textList()->format().indent(), 1);
    EXPECT_EQ(blocks[1].textList(), nullptr);
}

// Every corpus document, loaded into the editor, reads out with the engine's structure, and
// the editor's structure reads agree with the engine document's run by run.
TEST(RichEditStructureTest, CorpusDocumentsKeepTheirStructureInTheEditor) {
    std::size_t files = 0;
    for (const char* folder : {TAGWRIGHT_CORPUS_DIR, TAGWRIGHT_DOCX_CORPUS_DIR, TAGWRIGHT_ODT_CORPUS_DIR, TAGWRIGHT_HTML_CORPUS_DIR}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".md") continue;
            SCOPED_TRACE(entry.path().filename().string());
            ++files;
            const RichText document = LoadDocumentFile(entry.path().string());
            RichEdit edit;
            edit.setRichText(document);
            ASSERT_EQ(edit.Text(), document.Text());
            EXPECT_EQ(DescribeStructure(edit.toRichText()), DescribeStructure(document));
            for (std::int32_t p = 0; p < document.TextLength(); p = document.StructureRunEnd(p)) {
                ASSERT_EQ(edit.StructureRunEnd(p), document.StructureRunEnd(p)) << "position " << p;
                ASSERT_EQ(edit.LinkAt(p), document.LinkAt(p)) << "position " << p;
                ASSERT_EQ(edit.ParagraphAt(p), document.ParagraphAt(p)) << "position " << p;
            }
        }
    }
    EXPECT_GT(files, 150u);
}

// Typing inside a link stays in it; Enter in a list item makes a new item of the same list,
// and at a heading's end a paragraph of body text.
TEST(RichEditStructureTest, TypedTextFollowsLinksAndLists) {
    RichEdit edit;
    edit.setRichText(structured());
    QTextCursor cursor(edit.document());
    cursor.setPosition(edit.document()->findBlockByNumber(1).position() + 5);  // "go th|ere"
    edit.setTextCursor(cursor);
    QTest::keyClicks(&edit, "XY");
    EXPECT_EQ(edit.LinkAt(14), "https://example.org/a");
    EXPECT_EQ(edit.LinkAt(15), "https://example.org/a");
    EXPECT_EQ(edit.Text().substr(9, 13), u"go thXYere\r\n\u2022");

    const QTextBlock first = edit.document()->findBlockByNumber(2);
    cursor.setPosition(first.position() + first.length() - 1);  // the end of "•\tone"
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "new");
    const QTextBlock added = edit.document()->findBlockByNumber(3);
    EXPECT_EQ(added.text(), QStringLiteral("new"));
    EXPECT_EQ(added.textList(), first.textList());
    const std::int32_t newItem = std::int32_t(Utf16ToUtf8(edit.Text()).find("new")) - 2;  // two 3-byte bullets
    EXPECT_EQ(edit.ParagraphAt(newItem), listItem(1, ListKind::Bullet));

    cursor.setPosition(edit.document()->firstBlock().length() - 1);  // the heading's end
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "body");
    EXPECT_EQ(edit.document()->findBlockByNumber(1).text(), QStringLiteral("body"));
    EXPECT_EQ(edit.ParagraphAt(9).heading, 0) << "Enter at a heading's end begins body text";
    EXPECT_EQ(edit.ParagraphAt(0).heading, 1);
}

// A centred heading, a table of two rows of two cells (the second row's first cell bold), and
// a paragraph: the editor's edits are checked against the engine's document given the same edit.
RichText twoRowTable() {
    RichText document;
    document.text(u"before", format());
    document.paragraphFormat(paragraphWith(Alignment::Center, 1));
    document.paragraphBreak(format());
    for (std::int32_t row = 0; row < 2; ++row) {
        document.text(row == 0 ? u"ab\t" : u"cd\t", format(row == 0 ? 0 : fsBold));
        document.paragraphFormat(cell(row, 0));
        document.cellBoundary();
        document.text(row == 0 ? u"ef" : u"gh", format());
        document.paragraphFormat(cell(row, 1));
        document.paragraphBreak(format());
    }
    document.text(u"after", format());
    return document;
}

// The editor's structure reads agree with the engine document's at every position: each
// character in the record and link the engine gives it, and runs that end where its runs end.
void expectSameStructureReads(const RichEdit& edit, const RichText& engine) {
    ASSERT_EQ(edit.Text(), engine.Text());
    for (std::int32_t p = 0; p < engine.TextLength(); ++p) {
        EXPECT_EQ(edit.ParagraphAt(p), engine.ParagraphAt(p)) << "position " << p;
        EXPECT_EQ(edit.LinkAt(p), engine.LinkAt(p)) << "position " << p;
        EXPECT_EQ(edit.StructureRunEnd(p), engine.StructureRunEnd(p)) << "position " << p;
    }
    EXPECT_EQ(DescribeStructure(edit.toRichText()), DescribeStructure(engine));
}

// Plain text pasted into a table row takes the cell it lands in, as text the engine inserts
// there does; its line breaks go in as paragraph breaks of that cell, or of the heading it
// lands in.
TEST(RichEditStructureTest, PlainTextPastedIntoACellTakesThatCell) {
    struct Case {
        std::int32_t at;
        const char* pasted;
        std::u16string inserted;  // the same text as the engine's document has it
    };
    // 9: inside "ab"; 11: behind the tab, at the second cell's start; 13: the first row's end;
    // 16: inside the bold "cd"; 3: inside the heading.
    for (const Case& c : {Case{9, "X", u"X"}, Case{11, "X", u"X"}, Case{13, "X", u"X"}, Case{16, "X\nY", u"X\r\nY"},
                          Case{9, "one\r\ntwo", u"one\r\ntwo"}, Case{3, "X\nY", u"X\r\nY"}}) {
        SCOPED_TRACE(std::to_string(c.at) + " " + c.pasted);
        auto* mime = new QMimeData;
        mime->setText(QString::fromUtf8(c.pasted));
        QGuiApplication::clipboard()->setMimeData(mime);
        RichEdit edit;
        edit.setRichText(twoRowTable());
        edit.SetSelStart(c.at);
        edit.PasteFromClipboard();
        RichText engine = twoRowTable();
        engine.SetSelStart(c.at);
        engine.InsertText(c.inserted);
        expectSameStructureReads(edit, engine);
    }
}

// Backspace at a row's start, Delete at a row's end and typing over a selection across rows
// join two lines as the engine's document joins them when the same units are replaced: the
// joined line keeps the first one's record, so a row's first cell joins the cell in front,
// and every other character keeps its cell's record.
TEST(RichEditStructureTest, JoiningTwoRowsKeepsEveryCellsRecord) {
    struct Case {
        const char* name;
        std::int32_t start, length;  // the selection, or the caret, when the key is pressed
        Qt::Key key;
        std::int32_t from, to;  // what the key replaces
        std::u16string typed;
    };
    for (const Case& c : {Case{"BackspaceAtTheSecondRowsStart", 15, 0, Qt::Key_Backspace, 13, 15, u""},
                          Case{"DeleteAtTheFirstRowsEnd", 13, 0, Qt::Key_Delete, 13, 15, u""},
                          Case{"TypingOverACellAndTheBreak", 11, 6, Qt::Key_Z, 11, 17, u"z"},
                          Case{"BackspaceAtTheFirstRowsStart", 8, 0, Qt::Key_Backspace, 6, 8, u""},
                          Case{"DeleteAtTheLastRowsEnd", 20, 0, Qt::Key_Delete, 20, 22, u""}}) {
        SCOPED_TRACE(c.name);
        RichEdit edit;
        edit.setRichText(twoRowTable());
        edit.SetSelStart(c.start);
        edit.SetSelLength(c.length);
        QTest::keyClick(&edit, c.key);
        RichText engine = twoRowTable();
        engine.SetSelStart(c.from);
        engine.SetSelLength(c.to - c.from);
        engine.InsertText(c.typed);
        expectSameStructureReads(edit, engine);
    }
}

class StructureClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    // Pastes `html`, offered alone, into the emptied target.
    void pasteIntoEmptyTarget(const QString& html) {
        auto* htmlOnly = new QMimeData;
        htmlOnly->setHtml(html);
        QGuiApplication::clipboard()->setMimeData(htmlOnly);
        target.clearDocument();
        target.PasteFromClipboard();
    }

    RichEdit source;
    RichEdit target;
};

TEST_F(StructureClipboardTest, PasteOfAnHtmlListShowsAList) {
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<ol><li>first</li><li>second<ul><li>inner</li></ul></li></ol><p>after</p>"));
    QGuiApplication::clipboard()->setMimeData(mime);
    target.clearDocument();
    target.PasteFromClipboard();
    const std::vector<QTextBlock> blocks = blocksOf(*target.document());
    ASSERT_GE(blocks.size(), 4u);
    ASSERT_NE(blocks[0].textList(), nullptr);
    EXPECT_EQ(blocks[0].textList(), blocks[1].textList());
    ASSERT_NE(blocks[2].textList(), nullptr);
    EXPECT_NE(blocks[2].textList(), blocks[0].textList()) << "the inner list is a list of its own";
    EXPECT_EQ(blocks[2].textList()->format().indent(), 2);
    EXPECT_EQ(blocks[3].textList(), nullptr);
    EXPECT_EQ(target.ParagraphAt(0).list, (ListMembership{1, ListKind::Number, NumberStyle::Decimal, 1, false, 1}));
    ParagraphFormat after;  // in no list, with a browser's margins of a paragraph
    after.spaceBeforeTwips = after.spaceAfterTwips = 240;
    EXPECT_EQ(target.ParagraphAt(target.TextLength() - 1), after);
}

// Copy offers the structure as HTML (links, alignment, headings, lists as lists); pasting
// that HTML brings the link back.
TEST_F(StructureClipboardTest, CopyThenPasteOfTheHtmlKeepsALink) {
    source.setRichText(structured());
    source.SetSelStart(0);
    source.SetSelLength(source.TextLength());
    source.CopyToClipboard();
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    const QString html = offered->html();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://example.org/a\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<h1"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("align=\"center\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<ul"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("\u2022"))) << "the list's marker takes the label's place";

    pasteIntoEmptyTarget(html);
    const std::int32_t there = std::int32_t(target.Text().find(u"there"));
    ASSERT_GE(there, 0);
    EXPECT_EQ(target.LinkAt(there), "https://example.org/a");
    EXPECT_EQ(target.LinkAt(there + 4), "https://example.org/a");
    EXPECT_EQ(target.LinkAt(there - 1), "");
}

// Copy offers lists as lists without exactly the text of the label role: a label of any shape
// goes, and a tab in an item's own text stays.
TEST_F(StructureClipboardTest, CopyAsHtmlLeavesOutExactlyTheLabels) {
    struct Item {
        std::u16string_view label, text;
    };
    const Item items[] = {{u"(viii) ", u"roman"}, {u"", u"a\tb"}, {u"1.2.\t", u"deep"}, {u"  \u2022\t", u"blanks"}};
    RichText document;
    for (const Item& item : items) {
        document.text(item.label, inRole(TextRole::ListLabel));
        document.text(item.text, format());
        document.paragraphFormat(listItem(1, ListKind::Number));
        document.paragraphBreak(format());
    }
    document.text(u"after", format());
    source.setRichText(document);
    source.SetSelStart(0);
    source.SetSelLength(source.TextLength());
    source.CopyToClipboard();
    QTextDocument offered;
    offered.setHtml(QGuiApplication::clipboard()->mimeData()->html());
    EXPECT_EQ(offered.toPlainText(), QStringLiteral("roman\na\tb\ndeep\nblanks\nafter"));
}

// A paragraph, a table of two rows whose first cell spans two columns and whose last cell in
// the first row spans both rows, and a paragraph.
RichText spannedTable() {
    RichText document;
    document.text(u"before", format());
    document.paragraphBreak(format());
    const auto addCell = [&](std::u16string_view text, TableCell cell, bool rowEnds) {
        document.text(text, format(cell.row == 0 ? fsBold : 0));
        if (!rowEnds) document.text(u"\t", inRole(TextRole::CellSeparator, format(cell.row == 0 ? fsBold : 0)));
        ParagraphFormat record;
        record.cell = cell;
        document.paragraphFormat(record);
        if (rowEnds) document.paragraphBreak(format());
        else document.cellBoundary();
    };
    addCell(u"wide", {0, 0, 0, 1, 2}, false);
    addCell(u"tall", {0, 0, 2, 2, 1}, true);
    addCell(u"a", {0, 1, 0, 1, 1}, false);
    addCell(u"b", {0, 1, 1, 1, 1}, true);
    document.text(u"after", format());
    return document;
}

// Copy offers a table's rows as an HTML table, a cell per record merged over its spans and
// without the tabs between cells; pasting that HTML gives back the same cells, with the
// paragraphs around them and no empty ones.
TEST_F(StructureClipboardTest, CopyThenPasteOfTheHtmlKeepsATable) {
    const std::string rows = "{t0r0c0+c2}wide\t\u00A6{t0r0c2+r2}tall|{t0r1c0}a\t\u00A6{t0r1c1}b";
    struct Case {
        std::int32_t start, end;
        std::string expected;
    };
    for (const Case& c : {Case{0, 29, "before|" + rows + "|after"}, Case{8, 22, rows}}) {
        SCOPED_TRACE(c.expected);
        source.setRichText(spannedTable());
        source.SetSelStart(c.start);
        source.SetSelLength(c.end - c.start);
        source.CopyToClipboard();
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        EXPECT_EQ(html.count(QStringLiteral("<table")), 1) << html.toStdString();
        EXPECT_EQ(html.count(QStringLiteral("<tr")), 2);
        EXPECT_EQ(html.count(QStringLiteral("<td")), 4);
        EXPECT_TRUE(html.contains(QStringLiteral("<td colspan=\"2\"")));
        EXPECT_TRUE(html.contains(QStringLiteral("<td rowspan=\"2\"")));
        EXPECT_FALSE(html.contains(QLatin1Char('\t'))) << "the cells are apart without their tabs";

        pasteIntoEmptyTarget(html);
        EXPECT_EQ(DescribeStructure(target.toRichText()), c.expected);
        const std::size_t wide = target.Text().find(u"wide");
        ASSERT_NE(wide, std::u16string::npos);
        EXPECT_TRUE(target.toRichText().formatAt(std::int32_t(wide)).bold) << "the cells keep their text's formats";
    }
}

// Copy then Paste as offered (RTF first, as the window prefers it) keeps every kind of structure.
TEST_F(StructureClipboardTest, CopyThenPasteAsOfferedKeepsTheStructure) {
    source.setRichText(structured());
    source.SetSelStart(0);
    source.SetSelLength(source.TextLength());
    source.CopyToClipboard();
    target.clearDocument();
    target.PasteFromClipboard();
    EXPECT_EQ(DescribeStructure(target.toRichText()), kStructured);
}

}  // namespace
}  // namespace tagwright::testing
