// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/html/html_reader.h"
#include "rich_edit.h"
#include "support/char_format_printer.h"
#include "support/document_builder.h"
#include "support/structure_description.h"

using namespace tagwright;
using tagwright::testing::documentOf;
using tagwright::testing::format;

namespace {

void offerOnClipboard(const QString& mimeType, const QByteArray& data) {
    auto* mime = new QMimeData;
    mime->setData(mimeType, data);
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Where `withBreaks` is false, the formats of the paragraph marks, which show nothing, are left out.
void expectSameFormats(const RichText& expected, const RichText& actual, bool withBreaks = true) {
    ASSERT_EQ(actual.Text(), expected.Text());
    const std::u16string text = expected.Text();
    for (std::int32_t p = 0; p < expected.TextLength(); ++p) {
        if (!withBreaks && (text[std::size_t(p)] == u'\r' || text[std::size_t(p)] == u'\n')) continue;
        EXPECT_EQ(actual.formatAt(p), expected.formatAt(p)) << "position " << p;
    }
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    RichEdit source;
    RichEdit target;
};

TEST_F(ClipboardTest, CopyThenPasteKeepsTextAndFormatsThroughRtf) {
    CharFormat courier = format(fsItalic, 230, 0x000000);  // RTF keeps half points
    courier.family = "Courier New";
    const RichText document =
        documentOf({{u"plain ", format()}, {u"bold red\n", format(fsBold, 240, 0x0000FF)}, {u"caf\u00e9 \u4e2d", courier}});
    source.setRichText(document);
    source.SetSelStart(0);
    source.SetSelLength(source.TextLength());
    source.CopyToClipboard();

    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    EXPECT_TRUE(offered->hasHtml());
    EXPECT_TRUE(offered->html().contains(QStringLiteral("bold red")));
    EXPECT_EQ(offered->text(), QStringLiteral("plain bold red\ncaf\u00e9 \u4e2d"));

    target.clearDocument();
    target.PasteFromClipboard();
    expectSameFormats(document, target.toRichText());
}

// Pasted whole (through RTF) or as its HTML alone, as a program that takes only HTML does, a copy
// keeps a table's header rows and the characters' backgrounds. Qt's HTML gives the break that
// ends a table's row the page's format.
TEST_F(ClipboardTest, CopyThenPasteKeepsHeaderRowsAndBackgrounds) {
    RichText document;
    ReadHtml("<table><thead><tr><th>head</th><th>er</th></tr></thead>"
             "<tr><td><span style=\"background-color:#ffff00\">marked</span></td><td>d</td></tr></table>"
             "<p>after <span style=\"background-color:#00ff00;color:#0000ff\">green</span></p>",
             document);
    source.setRichText(document);
    source.SetSelStart(0);
    source.SetSelLength(source.TextLength());
    source.CopyToClipboard();
    const QByteArray html = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/html"));
    for (const bool htmlAlone : {false, true}) {
        SCOPED_TRACE(htmlAlone ? "HTML alone" : "whole copy");
        if (htmlAlone) offerOnClipboard(QStringLiteral("text/html"), html);
        target.clearDocument();
        target.PasteFromClipboard();
        const RichText pasted = target.toRichText();
        EXPECT_EQ(tagwright::testing::DescribeStructure(pasted), tagwright::testing::DescribeStructure(document));
        expectSameFormats(document, pasted, !htmlAlone);
    }
}

// A browser cuts a row span at the end of the <thead> it is in: a header row whose cell spans
// into the body stays out of the head.
TEST_F(ClipboardTest, CopyKeepsAHeaderCellSpanningIntoTheBodyOutOfTheHead) {
    RichText document;
    ReadHtml("<table><tr><th rowspan=\"2\">tall</th><th>b</th></tr><tr><td>c</td></tr></table>", document);
    ASSERT_EQ(tagwright::testing::DescribeStructure(document), "{t0r0c0+r2H}tall\t\u00A6{t0r0c1H}b|{t0r1c1}c");
    source.setRichText(document);
    source.SetSelStart(0);
    source.SetSelLength(source.TextLength());
    source.CopyToClipboard();
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    EXPECT_TRUE(html.contains(QStringLiteral("rowspan=\"2\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("<thead>")));
}

TEST_F(ClipboardTest, CopyOfPartOfALineTakesOnlyTheSelection) {
    source.setRichText(documentOf({{u"abc\n", format()}, {u"def", format(fsBold)}}));
    source.SetSelStart(2);
    source.SetSelLength(3);  // "c", CR, LF
    source.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("c\n"));
    target.clearDocument();
    target.PasteFromClipboard();
    EXPECT_EQ(target.Text(), u"c\r\n");
}

TEST_F(ClipboardTest, PasteReplacesTheSelection) {
    offerOnClipboard(QStringLiteral("text/rtf"), "{\\rtf1\\ansi{\\b X}}");
    target.setRichText(documentOf({{u"abcd", format()}}));
    target.SetSelStart(1);
    target.SetSelLength(2);
    target.PasteFromClipboard();
    EXPECT_EQ(target.Text(), u"aXd");
    EXPECT_EQ(target.SelStart(), 2);
    EXPECT_EQ(target.SelLength(), 0);
    target.SetSelStart(1);
    target.SetSelLength(1);
    EXPECT_EQ(target.SelStyle(), fsBold);
}

struct HtmlCase {
    const char* name;
    const char* html;
    std::u16string text;
    std::int32_t position;  // where the format is checked
    CharFormat expected;
};

class HtmlPasteTest : public ClipboardTest, public ::testing::WithParamInterface<HtmlCase> {};

// Pasted HTML goes through the engine's reader: the editor holds exactly the runs and the
// structure tagwright-cli reads from the same bytes, in paragraphs of the same text.
TEST_P(HtmlPasteTest, GivesTheRunsOfTheEnginesReader) {
    offerOnClipboard(QStringLiteral("text/html"), GetParam().html);
    target.clearDocument();
    target.PasteFromClipboard();
    EXPECT_EQ(target.Text(), GetParam().text);
    EXPECT_EQ(target.toRichText().formatAt(GetParam().position), GetParam().expected);
    RichText engineRead;
    ReadHtml(GetParam().html, engineRead);
    expectSameFormats(engineRead, target.toRichText());
    EXPECT_EQ(tagwright::testing::DescribeStructure(target.toRichText()), tagwright::testing::DescribeStructure(engineRead));
    const QTextDocument& document = *target.document();
    EXPECT_TRUE(document.rootFrame()->childFrames().isEmpty());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        EXPECT_FALSE(block.text().contains(QChar::LineSeparator));
        EXPECT_FALSE(block.text().contains(QChar::ObjectReplacementCharacter));
    }
}

CharFormat html(TFontStyles style = 0, std::int32_t twips = 240, std::optional<std::uint32_t> rgb = {}) {
    CharFormat result = format(style, twips, rgb);
    result.family = "Times New Roman";
    return result;
}

INSTANTIATE_TEST_SUITE_P(
    Html, HtmlPasteTest,
    ::testing::Values(
        HtmlCase{"Bold", "<b>bold</b> plain", u"bold plain", 0, html(fsBold)},
        HtmlCase{"Red", "x<span style=\"color:#ff0000\">red</span>", u"xred", 1, html(0, 240, 0x0000FF)},
        HtmlCase{"PointSize", "<span style=\"font-size:10.5pt\">half</span>", u"half", 0, html(0, 210)},
        HtmlCase{"PixelSize", "<span style=\"font-size:14px\">px</span>", u"px", 0, html(0, 210)},
        HtmlCase{"TableCellsAreTabbed", "<table><tr><td>a</td><td><i>b</i></td></tr><tr><td>c</td><td>d</td></tr></table>",
                 u"a\tb\r\nc\td", 2, html(fsItalic)},
        HtmlCase{"TableBetweenParagraphs", "<p>x</p><table><tr><td>a</td></tr></table><p><b>y</b></p>",
                 u"x\r\na\r\ny", 6, html(fsBold)},
        HtmlCase{"ListLabelsAreText", "<ul><li>one</li><li><u>two</u></li></ul>", u"\u2022\tone\r\n\u2022\ttwo", 9,
                 html(fsUnderline)},
        HtmlCase{"LineBreakAndImage", "a<br>b<img src=\"none.png\">c", u"a\r\nbc", 3, html()},
        HtmlCase{"EncodingFromTheMetaTag", "<meta charset=\"windows-1252\"><p>caf\xe9</p>", u"caf\u00e9", 3, html()}),
    [](const ::testing::TestParamInfo<HtmlCase>& info) { return std::string(info.param.name); });

TEST_F(ClipboardTest, RtfIsPreferredToHtml) {
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi{\\i from rtf}}");
    mime->setHtml(QStringLiteral("<b>from html</b>"));
    QGuiApplication::clipboard()->setMimeData(mime);
    target.clearDocument();
    target.PasteFromClipboard();
    EXPECT_EQ(target.Text(), u"from rtf");
    target.SetSelStart(0);
    target.SetSelLength(1);
    EXPECT_EQ(target.SelStyle(), fsItalic);
}

TEST_F(ClipboardTest, HtmlTheReaderRefusesGivesWayToPlainText) {
    auto* mime = new QMimeData;
    QString deep;
    for (int i = 0; i < 2000; ++i) deep += QStringLiteral("<b>");
    mime->setHtml(deep + QStringLiteral("x"));
    mime->setText(QStringLiteral("plain x"));
    QGuiApplication::clipboard()->setMimeData(mime);
    target.clearDocument();
    target.PasteFromClipboard();
    EXPECT_EQ(target.Text(), u"plain x");
}

// As body text: pasted behind a list label, it is no part of the label.
TEST_F(ClipboardTest, PlainTextTakesTheInsertionPointsFormat) {
    const CharFormat boldRed = format(fsBold, 240, 0x0000FF);
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("x\r\ny\nz"));
    QGuiApplication::clipboard()->setMimeData(mime);
    target.setRichText(documentOf({{u"ab", tagwright::testing::inRole(TextRole::ListLabel, boldRed)}, {u"cd", format()}}));
    target.SetSelStart(2);
    target.PasteFromClipboard();
    EXPECT_EQ(target.Text(), u"abx\r\ny\r\nzcd");
    const RichText pasted = target.toRichText();
    for (std::int32_t p = 2; p < 9; ++p) EXPECT_EQ(pasted.formatAt(p), boldRed) << "position " << p;
}

}  // namespace
