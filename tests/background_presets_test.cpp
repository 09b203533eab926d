// SPDX-License-Identifier: MIT
// Colors a forum's reader can read: where a preset cannot carry the background the document
// shows text on, a color that reads there but not on the forum's post backgrounds is left to
// the forum; and the #AnyBackground rule, which carries the background itself.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/preset_case.h"
#include "support/rule_builder.h"

namespace tagwright::testing {
namespace {

std::string Html(const std::string& body) { return "<html><body><p>" + body + "</p></body></html>"; }

// phpBB's (prosilver's pale blue posts), and MyBB's (white posts, the same tags).
using ContrastCase = PresetCase<2>;
const std::array<const char*, 2> kContrastDialects = {"phpbb", "mybb"};

class ContrastPresets : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(ContrastPresets, WriteOnlyColorsThePostShowsReadably) {
    ExpectPresetPosts(GetParam().document, kContrastDialects, GetParam().posts);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, ContrastPresets,
    ::testing::Values(
        // LibreOffice's white "preserve" on a navy highlight: white would vanish on the post.
        ContrastCase{"WhiteOnNavy",
                     Html(R"(keep <span style="color:#ffffff;background-color:#000080">preserve</span> this)"),
                     "keep preserve this", "keep preserve this"},
        // Google Docs' yellow on black; the dark red beside it reads on both.
        ContrastCase{"YellowOnBlack",
                     Html(R"(<span style="color:#f1c232;background-color:#000000">r</span>)"
                          R"(<span style="color:#85200c;background-color:#000000">s</span>)"),
                     "r[color=#85200c]s[/color]", "r[color=#85200c]s[/color]"},
        // Pale without a background, and pale on a white background: as faint in the document.
        ContrastCase{"PaleColorsTheDocumentShowsSo",
                     Html(R"(<span style="color:#ffff99">pale</span> <span style="color:#ffff99;background-color:#ffffff">white</span>)"),
                     "[color=#ffff99]pale[/color] [color=#ffff99]white[/color]",
                     "[color=#ffff99]pale[/color] [color=#ffff99]white[/color]"},
        // Red on yellow reads on the post too; the highlight of RTF and of DOCX counts alike.
        ContrastCase{"DarkColorOnAHighlight",
                     R"({\rtf1{\colortbl;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;})"
                     R"(\cf1\highlight2 red\cf3\highlight4  white\par})",
                     "[color=#ff0000]red[/color] white\n", "[color=#ff0000]red[/color] white\n"},
        // prosilver's posts are pale blue, MyBB's white: a light gray reads on neither, and a
        // mid gray (3.2:1 on white, 2.9:1 on prosilver's .bg2) on MyBB's alone.
        ContrastCase{"ThePostBackgroundsDecide",
                     Html(R"(<span style="color:#cccccc;background-color:#000000">light</span> )"
                          R"(<span style="color:#8f8f8f;background-color:#000000">mid</span>)"),
                     "light mid", "light [color=#8f8f8f]mid[/color]"}),
    PresetCaseName{});

struct BackgroundRuleCase {
    const char* name;
    std::string rules;  // between the post background and the color rule every case shares
    std::string document;
    std::string expected;
};

class BackgroundRule : public ::testing::TestWithParam<BackgroundRuleCase> {};

TEST_P(BackgroundRule, TagsBackgroundsAsTheColorRuleTagsColors) {
    const TTextsToFind rules = rulesFrom("#Option\nNesting\nnested\n#Option\nClosing\nname\n#Option\nPostBackground\nclWhite\n" +
                                         GetParam().rules + "#AnyColor\nclWindowText,clBlack\ncolor={color}\n");
    RichText document = ReadDocument(GetParam().document, "document");
    ScanHarness harness(document, rules);
    harness.scan.ScanAllText();
    EXPECT_EQ(Utf16ToUtf8(document.Text()), GetParam().expected);
}

const std::string kWhiteOnNavy =
    Html(R"(a <span style="color:#ffffff;background-color:#000080">navy</span> <mark>marked</mark> )"
         R"(<span style="color:#ffff00;background-color:#ffffff">white</span>)");

INSTANTIATE_TEST_SUITE_P(
    Rules, BackgroundRule,
    ::testing::Values(
        // Carried, the background keeps the white text readable, so its color stays.
        BackgroundRuleCase{"EveryBackground", "#AnyBackground\n\nbgcolor={color}\n", kWhiteOnNavy,
                           "a [bgcolor=#000080][color=#ffffff]navy[/color][/bgcolor] [bgcolor=#ffff00]marked[/bgcolor] "
                           "[bgcolor=#ffffff][color=#ffff00]white[/color][/bgcolor]"},
        // A background left out is not carried: the white loses its color, the yellow on white
        // is as faint in the document and keeps it.
        BackgroundRuleCase{"ExcludedBackgrounds", "#AnyBackground\nclNavy,clWhite\nbgcolor={color}\n", kWhiteOnNavy,
                           "a navy [bgcolor=#ffff00]marked[/bgcolor] [color=#ffff00]white[/color]"},
        // A tag without the color marks every background alike.
        BackgroundRuleCase{"FixedTag", "#AnyBackground\nclWhite\nhighlight\n", kWhiteOnNavy,
                           "a [highlight][color=#ffffff]navy[/color][/highlight] [highlight]marked[/highlight] "
                           "[color=#ffff00]white[/color]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tagwright::testing
