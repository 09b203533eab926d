// SPDX-License-Identifier: MIT
// The structure RichText keeps beside the formats: replayed by writeRuns, kept by copies, and
// kept in place by the edits the scan makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/rich_text.h"
#include "support/structure_description.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

ParagraphFormat Centered() {
    ParagraphFormat format;
    format.align = Alignment::Center;
    return format;
}

ParagraphFormat InCell(std::int32_t column) {
    ParagraphFormat format;
    format.cell = TableCell{0, 0, column, 1, 1};
    return format;
}

// "{center}ab|<a u>cd</a>|{t0r0c0}x\t¦{t0r0c1}y": positions 0-3 "ab\r\n", 4-7 "cd\r\n",
// 8-9 "x\t", 10 "y". The formats given late (at a paragraph's end) are how readers give them.
RichText Sample() {
    CharFormat bold;
    bold.bold = true;
    RichText document;
    document.text(u"ab", CharFormat{});
    document.paragraphFormat(Centered());
    document.paragraphBreak(CharFormat{});
    document.link("u");
    document.text(u"c", bold);
    document.text(u"d", CharFormat{});
    document.link("");
    document.paragraphBreak(CharFormat{});
    document.text(u"x\t", CharFormat{});
    document.paragraphFormat(InCell(0));
    document.cellBoundary();
    document.text(u"y", CharFormat{});
    document.paragraphFormat(InCell(1));
    return document;
}

const std::string kSample = "{center}ab|<a u>cd</a>|{t0r0c0}x\t\u00A6{t0r0c1}y";

TEST(RichTextStructureTest, WriteRunsReplaysItAndCopiesKeepIt) {
    const RichText document = Sample();
    EXPECT_EQ(DescribeStructure(document), kSample);
    EXPECT_EQ(document.linkAt(5), "u");
    EXPECT_EQ(document.linkAt(6), "");
    EXPECT_EQ(document.paragraphFormatAt(3), Centered());
    EXPECT_EQ(document.paragraphFormatAt(9), InCell(0));
    EXPECT_EQ(document.paragraphFormatAt(10), InCell(1));

    const RichText copy = document;
    EXPECT_EQ(DescribeStructure(copy), kSample);
    RichText streamed;
    document.writeRuns(streamed);
    EXPECT_EQ(DescribeStructure(streamed), kSample);
    EXPECT_EQ(streamed.Text(), document.Text());
}

TEST(RichTextStructureTest, DefaultFormatsMakeNoStructure) {
    RichText document;
    document.text(u"a", CharFormat{});
    document.paragraphFormat(ParagraphFormat{});
    document.link("");
    document.paragraphBreak(CharFormat{});
    EXPECT_EQ(DescribeStructure(document), "a|");
    EXPECT_EQ(document.paragraphFormatAt(0), ParagraphFormat{});
}

// Tags go in as the scan puts them: text inserted at a caret. A link takes in only what goes
// in between its own characters; the text belongs to the paragraph (or cell) of the character
// behind the caret, the one in front at the very end.
TEST(RichTextStructureTest, InsertedTextKeepsLinksAndParagraphsInPlace) {
    struct Case {
        std::int32_t at;
        std::string expected;
    };
    const Case cases[] = {
        {0, "{center}[ab|<a u>cd</a>|{t0r0c0}x\t\u00A6{t0r0c1}y"},
        {2, "{center}ab[|<a u>cd</a>|{t0r0c0}x\t\u00A6{t0r0c1}y"},
        {4, "{center}ab|[<a u>cd</a>|{t0r0c0}x\t\u00A6{t0r0c1}y"},
        {5, "{center}ab|<a u>c[d</a>|{t0r0c0}x\t\u00A6{t0r0c1}y"},
        {6, "{center}ab|<a u>cd</a>[|{t0r0c0}x\t\u00A6{t0r0c1}y"},
        {8, "{center}ab|<a u>cd</a>|{t0r0c0}[x\t\u00A6{t0r0c1}y"},
        {9, "{center}ab|<a u>cd</a>|{t0r0c0}x[\t\u00A6{t0r0c1}y"},
        {10, "{center}ab|<a u>cd</a>|{t0r0c0}x\t\u00A6{t0r0c1}[y"},
        {11, "{center}ab|<a u>cd</a>|{t0r0c0}x\t\u00A6{t0r0c1}y["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        RichText document = Sample();
        document.SetSelStart(c.at);
        document.InsertText(u"[");
        EXPECT_EQ(DescribeStructure(document), c.expected);
    }
}

// Replacing a selection that holds paragraph breaks joins the paragraphs into the first.
TEST(RichTextStructureTest, JoinedParagraphsTakeTheFirstOnesRecord) {
    RichText document = Sample();
    document.SetSelStart(1);
    document.SetSelLength(4);  // "b\r\nc"
    document.InsertText(u"-");
    EXPECT_EQ(DescribeStructure(document), "{center}a-<a u>d</a>|{t0r0c0}x\t\u00A6{t0r0c1}y");
    EXPECT_EQ(Utf16ToUtf8(document.Text()), "a-d\r\nx\ty");
}

TEST(RichTextStructureTest, EditorReadsGiveTheLinksRecordsAndWhereTheyChange) {
    const RichText document = Sample();
    const Editor& editor = document;
    EXPECT_EQ(editor.LinkAt(4), "u");
    EXPECT_EQ(editor.LinkAt(6), "");
    EXPECT_EQ(editor.ParagraphAt(3), Centered());
    EXPECT_EQ(editor.ParagraphAt(9), InCell(0));
    EXPECT_EQ(editor.ParagraphAt(10), InCell(1));
    // Changes: the link at 4 and its end at 6, the cells at 8 and 10, the end at 11.
    std::vector<std::int32_t> ends;
    for (std::int32_t p = 0; p < editor.TextLength(); p = editor.StructureRunEnd(p)) ends.push_back(editor.StructureRunEnd(p));
    EXPECT_EQ(ends, (std::vector<std::int32_t>{4, 6, 8, 10, 11}));
    EXPECT_EQ(RichText().StructureRunEnd(0), 0);
}

}  // namespace
}  // namespace tagwright::testing
