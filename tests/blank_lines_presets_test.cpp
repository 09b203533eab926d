// SPDX-License-Identifier: MIT
// The empty lines of the presets' posts (BlankLines spacing): a run of empty paragraphs is one
// empty line, none before the first line or after the last, an empty line behind a paragraph
// the document sets apart by spacing, none written by block tags around nothing; and rules
// without the option keep the document's empty lines as they are.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/preset_case.h"
#include "support/rule_builder.h"

namespace tagwright {
namespace {

// The body of an RTF document, and the output of phpBB's and MyBB's presets, its line breaks
// written "\n".
using BlankLinesCase = testing::PresetCase<2>;
const std::array<const char*, 2> kBlankLinesDialects = {"phpbb", "mybb"};

class BlankLinesPresets : public ::testing::TestWithParam<BlankLinesCase> {};

TEST_P(BlankLinesPresets, WriteTheEmptyLinesTheDocumentShows) {
    const std::string rtf = std::string(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 )") + GetParam().document + "}";
    testing::ExpectPresetPosts(rtf, kBlankLinesDialects, GetParam().posts);
}

// The body is 12 points: spacing of 6 points (120 twips) or more sets a paragraph apart.
INSTANTIATE_TEST_SUITE_P(
    Rtf, BlankLinesPresets,
    ::testing::Values(
        BlankLinesCase{"RunOfEmptyParagraphsIsOneEmptyLine", R"(a\par\par\par \par\tab\par b\par\par c)", "a\n\nb\n\nc",
                       "a\n\nb\n\nc"},
        BlankLinesCase{"NoneBeforeTheFirstLineOrAfterTheLast", R"(\par\par \par a\par b\par\par\par)", "a\nb\n", "a\nb\n"},
        BlankLinesCase{"EmptyDocumentGivesAnEmptyPost", R"(\par \par)", "", ""},
        BlankLinesCase{"SpaceAfterSetsAParagraphApart", R"(\pard\sa120 a\par\pard b\par\pard\sa100 c\par d)",
                       "a\n\nb\nc\nd", "a\n\nb\nc\nd"},
        BlankLinesCase{"SpaceBeforeSetsItApartFromTheOneBefore", R"(\pard a\par\pard\sb240 b\par\pard\sb240\par\pard c)",
                       "a\n\nb\n\nc", "a\n\nb\n\nc"},
        // The lines of a paragraph are one paragraph: its spacing is around them all.
        BlankLinesCase{"LinesOfASpacedParagraphStayTogether", R"(\pard\sb240\sa240 a\line b\par\pard c)", "a\nb\n\nc",
                       "a\nb\n\nc"},
        // The wide spaces of the empty lines that go are no longer counted for the body size.
        BlankLinesCase{"EmptyLinesOfWideSpacesLeaveNoBodySize",
                       R"(\fs40\u12288?\u12288?\u12288?\par\u12288?\u12288?\u12288?\par\fs24 ab\par\fs32 c)", "ab\n[size=133]c[/size]",
                       "ab\n[size=14]c[/size]"},
        BlankLinesCase{"EmptyCentredParagraphIsAnEmptyLine", R"(\pard\qc a\par\par\par\u12288?\u12288?\par\pard\qc b)",
                       "a\n\nb", "[align=center]a[/align]\n\n[align=center]b[/align]"},
        // A table is set apart from the paragraphs around it, its rows are not from each other;
        // a row of empty cells is an empty line where no table tags are written.
        BlankLinesCase{"TablesAreSetApartAsAWhole",
                       R"(\pard\sa240 a\par\trowd\cellx1000\cellx2000 \pard\intbl\sa240 x\cell y\cell\row)"
                       R"(\trowd\cellx1000\cellx2000 \pard\intbl\sa240 \cell\cell\row)"
                       R"(\trowd\cellx1000\cellx2000 \pard\intbl\sa240 z\cell w\cell\row\pard b)",
                       "a\n\nx\t | y\n\nz\t | w\n\nb", "a\n\nx\t | y\n\nz\t | w\n\nb"},
        // Without table tags a row is one line: a cell's empty last paragraph is no empty line of
        // the post, so the one behind the table stays.
        BlankLinesCase{"ACellsEmptyLastParagraphIsInItsRow",
                       R"(\pard a\par\trowd\cellx1000\cellx2000 \pard\intbl x\cell y\par\cell\row\pard\par\par\pard b)",
                       "a\nx\t | y\n\nb", "a\nx\t | y\n\nb"},
        // A code block's empty last line is the one empty line of its run and stays in the block;
        // the empty lines behind it go without the block's break.
        BlankLinesCase{"ACodeBlockKeepsItsEmptyLastLine", R"({\stylesheet{\s1 Code;}}\pard\s1 x\par\pard\s1\par\pard\par\par\pard after)",
                       "[code]x\n[/code]\nafter", "[code]x\n[/code]\nafter"},
        // An empty item stays as the list writes it; spacing puts no empty line into a list.
        BlankLinesCase{"ListsKeepTheirItems",
                       R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23\levelstartat1{\leveltext\'01\u8226 ?;}{\levelnumbers;}}\listid1}})"
                       R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})"
                       R"(\pard\ls1\sa240 one\par\pard\ls1\sa240\par\pard\ls1\sa240 two\par\pard\par\par\pard after)",
                       "[list][*]one\n\n[*]two[/list]\n\nafter", "[list][*]one\n\n[*]two[/list]\n\nafter"}),
    testing::PresetCaseName{});

// The text is read in pieces of 65 536 units: a break at the edge of one is found all the same.
TEST(BlankLinesOption, BreaksAtTheEdgeOfAPieceOfText) {
    for (const std::size_t before : {65534u, 65535u, 65536u}) {
        const std::string line(before, 'a');
        const std::string rtf = R"({\rtf1\ansi )" + line + R"(\par\par \par b})";
        EXPECT_EQ(testing::PresetOutput(rtf, "phpbb"), line + "\n\nb") << before;
    }
}

TEST(BlankLinesOption, RulesWithoutItKeepTheDocumentsEmptyLines) {
    const std::string rtf = R"({\rtf1\ansi \par\pard\sa240 a\par\par\par b\par})";
    EXPECT_EQ(testing::TaggedOutput(rtf, testing::rulesFrom("#Option\nWhitespace\ntrim\n")), "\na\n\n\nb\n");
    EXPECT_EQ(testing::TaggedOutput(rtf, testing::rulesFrom("#Option\nBlankLines\nkeep\n")), "\na\n\n\nb\n");
    EXPECT_EQ(testing::TaggedOutput(rtf, testing::rulesFrom("#Option\nBlankLines\nspacing\n")), "a\n\nb\n");
}

}  // namespace
}  // namespace tagwright
