// SPDX-License-Identifier: MIT
// Lists as the forums' presets write them, read from each format: one item per item of the
// document (an item's later paragraphs and lines inside it), the label left to the forum's
// list whatever its form, each level's counting style, and two lists in a row kept apart.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/preset_case.h"
#include "support/zip_builder.h"

namespace tagwright {
namespace {

// The output of phpBB's, SMF's and MyBB's presets, its line breaks written "\n".
using ListCase = testing::PresetCase<3>;
const std::array<const char*, 3> kListDialects = {"phpbb", "smf", "mybb"};

class ListPresets : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListPresets, WriteTheDocumentsItems) { testing::ExpectPresetPosts(GetParam().document, kListDialects, GetParam().posts); }

// Google Docs' shape: each item's text in a <p>, the counting style on each item.
const std::string kGoogleDocsLists =
    R"(<ol style="list-style-type:decimal"><li style="list-style-type:decimal"><p><span>one</span></p></li>)"
    R"(<li style="list-style-type:decimal"><p><span>two<br>line</span></p><ol><li style="list-style-type:lower-alpha"><p>sub</p>)"
    R"(<ol><li style="list-style-type:lower-roman"><p>deep</p></li></ol></li></ol><p>more</p></li></ol>)"
    R"(<ol style="list-style-type:upper-roman"><li><p>again</p></li></ol>)";

// Labels as RTF writers put them: behind blanks, of several levels, in parentheses.
const std::string kRtfLists =
    R"({\rtf1{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc2\levelstartat8{\leveltext\'03(\'00);}{\levelnumbers\'02;}})"
    R"({\listlevel\levelnfc0\levelstartat1{\leveltext\'04\'00.\'01.;}{\levelnumbers\'01\'03;}}\listid1}})"
    R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})"
    R"(\pard\ls1 {\listtext  (viii)\tab}roman\line on\par\pard\ls1\ilvl1 {\listtext viii.1.\tab}deep\par)"
    R"(\pard\ls1 {\listtext (ix)\tab}next\par\pard\ls1 more\par\pard after})";

const std::string kOdtStyles =
    R"(<text:list-style style:name="LA"><text:list-level-style-number text:level="1" style:num-format="A" style:num-suffix="."/>)"
    R"(<text:list-level-style-bullet text:level="2" text:bullet-char="•"/></text:list-style>)";

INSTANTIATE_TEST_SUITE_P(
    Readers, ListPresets,
    ::testing::Values(
        ListCase{"GoogleDocsHtml", kGoogleDocsLists,
                   "[list=1][*]one\n[*]two\nline\n[list=a][*]sub\n[list=i][*]deep[/list][/list]\nmore[/list]\n[list=I][*]again[/list]",
                   "[list type=decimal][li]one[/li]\n[li]two\nline\n[list type=lower-alpha][li]sub\n[list type=lower-roman][li]deep[/li][/list][/li][/list]\n"
                   "more[/li][/list]\n[list type=upper-roman][li]again[/li][/list]",
                   "[list=1][*]one\n[*]two\nline\n[list=a][*]sub\n[list=i][*]deep[/list][/list]\nmore[/list]\n[list=I][*]again[/list]"},
        // A level skipped gets no list of its own (a list straight in a list is an empty item on
        // phpBB and MyBB, and a typed list takes none on SMF); an item of nothing stays in the one
        // above it, or in front of its list.
        ListCase{"HtmlSkippedLevelAndEmptyItems",
                   R"(<ol><li>one<ol><ol type="i"><li>deep</li></ol></ol></li><li> </li><li>two</li></ol>)"
                   R"(<ul><li></li><li>first</li></ul>)",
                   "[list=1][*]one\n[list=i][*]deep[/list]\n\n[*]two[/list]\n\n[list][*]first[/list]",
                   "[list type=decimal][li]one\n[list type=lower-roman][li]deep[/li][/list]\n[/li]\n[li]two[/li][/list]\n\n"
                   "[list][li]first[/li][/list]",
                   "[list=1][*]one\n[list=i][*]deep[/list]\n\n[*]two[/list]\n\n[list][*]first[/list]"},
        ListCase{"RtfLabelsOfAnyForm", kRtfLists,
                   "[list=i][*]roman\non\n[list=1][*]deep[/list]\n[*]next\nmore[/list]\nafter",
                   "[list type=lower-roman][li]roman\non\n[list type=decimal][li]deep[/li][/list][/li]\n[li]next\nmore[/li][/list]\nafter",
                   "[list=i][*]roman\non\n[list=1][*]deep[/list]\n[*]next\nmore[/list]\nafter"},
        ListCase{"OdtItemsOfParagraphsAndLines",
                   testing::MakeFlatOdt(
                       kOdtStyles,
                       R"(<text:list text:style-name="LA"><text:list-item><text:p>one<text:line-break/>line</text:p><text:p>more</text:p>)"
                       R"(<text:list><text:list-item><text:p>dot</text:p></text:list-item></text:list></text:list-item>)"
                       R"(<text:list-item><text:p>two</text:p></text:list-item></text:list>)"
                       R"(<text:list text:style-name="LA"><text:list-item><text:p>again</text:p></text:list-item></text:list>)"),
                   "[list=A][*]one\nline\nmore\n[list][*]dot[/list]\n[*]two[/list]\n[list=A][*]again[/list]\n",
                   "[list type=upper-alpha][li]one\nline\nmore\n[list][li]dot[/li][/list][/li]\n[li]two[/li][/list]\n"
                   "[list type=upper-alpha][li]again[/li][/list]\n",
                   "[list=A][*]one\nline\nmore\n[list][*]dot[/list]\n[*]two[/list]\n[list=A][*]again[/list]\n"}),
    testing::PresetCaseName{});

}  // namespace
}  // namespace tagwright
