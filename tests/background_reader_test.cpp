// SPDX-License-Identifier: MIT
// What every reader takes as the background of a character: highlights, shading, the
// paragraph's and the table cell's, as the word processor or browser shows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "formats/document_file.h"
#include "model/rich_text.h"
#include "support/zip_builder.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

using testing::MakeDocx;
using testing::MakeFlatOdt;

// "#rrggbb", or "none" where the text stands on no background.
std::string Shown(const Color& background) {
    if (background.automatic) return "none";
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", background.rgb & 0xFF, (background.rgb >> 8) & 0xFF,
                  (background.rgb >> 16) & 0xFF);
    return text;
}

struct BackgroundCase {
    const char* name;
    std::function<std::string()> bytes;
    // Each text with the background its first character shows.
    std::vector<std::pair<std::string, std::string>> expected;
};

class BackgroundReader : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundReader, ReadsTheBackgroundShown) {
    const RichText document = ReadDocument(GetParam().bytes(), "document");
    const std::u16string text = document.Text();
    for (const auto& [needle, background] : GetParam().expected) {
        const std::size_t at = text.find(Utf8ToUtf16(needle));
        ASSERT_NE(at, std::u16string::npos) << needle << " in " << Utf16ToUtf8(text);
        EXPECT_EQ(Shown(document.formatAt(static_cast<std::int32_t>(at)).background), background) << needle;
    }
}

std::string Rtf(const std::string& body) {
    return R"({\rtf1\ansi{\colortbl;\red0\green0\blue128;\red255\green255\blue0;\red255\green0\blue0;})" + body + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, BackgroundReader,
    ::testing::Values(
        BackgroundCase{"HighlightShadingAndOldBackground",
                       [] { return Rtf(R"(\highlight2 hi\highlight0  \chcbpat1 sh\chcbpat0  \cb3 cb\cb0  none\par)"); },
                       {{"hi", "#ffff00"}, {"sh", "#000080"}, {"cb", "#ff0000"}, {"none", "none"}}},
        BackgroundCase{"HighlightShowsOverShadingAndPlainEndsBoth",
                       [] { return Rtf(R"(\chcbpat1\highlight2 over\highlight0  under\plain  plain\par)"); },
                       {{"over", "#ffff00"}, {"under", "#000080"}, {"plain", "none"}}},
        BackgroundCase{"CellShadingBehindTextWithoutItsOwn",
                       [] {
                           return Rtf(R"(\trowd\clcbpat1\cellx1000\cellx2000\clcbpat3\cellx3000\pard\intbl navy {\highlight2 hi}\cell bare\cell)"
                                      R"( red\cell\row\pard after\par)");
                       },
                       {{"navy", "#000080"}, {"hi", "#ffff00"}, {"bare", "none"}, {"red", "#ff0000"}, {"after", "none"}}},
        // Word's clear shading fills with \chcbpat; a pattern covers its share of the fill.
        BackgroundCase{"ShadingPatterns",
                       [] { return Rtf(R"(\chshdng0\chcfpat0\chcbpat2 clear\chshdng10000\chcfpat1  solid\chshdng5000\chcfpat3\chcbpat0  half\par)"); },
                       {{"clear", "#ffff00"}, {"solid", "#000080"}, {"half", "#ff8080"}}},
        BackgroundCase{"CharacterStyleShading",
                       [] { return R"({\rtf1{\colortbl;\red0\green0\blue128;}{\stylesheet{\*\cs10\chcbpat1 Shaded;}}\cs10 styled\par})"; },
                       {{"styled", "#000080"}}}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kShadedStyle =
    R"(<w:style w:type="paragraph" w:styleId="Boxed"><w:pPr><w:shd w:val="clear" w:color="auto" w:fill="DDEEFF"/></w:pPr></w:style>)";

INSTANTIATE_TEST_SUITE_P(
    Docx, BackgroundReader,
    ::testing::Values(
        BackgroundCase{"HighlightNamesAndRunShading",
                       [] {
                           return MakeDocx(R"(<w:p><w:r><w:rPr><w:highlight w:val="darkBlue"/></w:rPr><w:t>navy</w:t></w:r>)"
                                           R"(<w:r><w:rPr><w:highlight w:val="none"/></w:rPr><w:t>plain</w:t></w:r>)"
                                           R"(<w:r><w:rPr><w:shd w:val="clear" w:color="auto" w:fill="FF8800"/></w:rPr><w:t>fill</w:t></w:r>)"
                                           R"(<w:r><w:rPr><w:shd w:val="solid" w:color="112233" w:fill="auto"/></w:rPr><w:t>solid</w:t></w:r></w:p>)");
                       },
                       {{"navy", "#000080"}, {"plain", "none"}, {"fill", "#ff8800"}, {"solid", "#112233"}}},
        BackgroundCase{"ParagraphOwnShadingOverItsStyles",
                       [] {
                           return MakeDocx(R"(<w:p><w:pPr><w:pStyle w:val="Boxed"/></w:pPr><w:r><w:t>styled</w:t></w:r></w:p>)"
                                           R"(<w:p><w:pPr><w:pStyle w:val="Boxed"/><w:shd w:val="clear" w:fill="000000"/></w:pPr>)"
                                           R"(<w:r><w:rPr><w:highlight w:val="yellow"/></w:rPr><w:t>marked</w:t></w:r><w:r><w:t>own</w:t></w:r></w:p>)",
                                           kShadedStyle);
                       },
                       {{"styled", "#ddeeff"}, {"marked", "#ffff00"}, {"own", "#000000"}}},
        BackgroundCase{"CellShadingBehindTextWithoutItsOwn",
                       [] {
                           return MakeDocx(R"(<w:tbl><w:tr><w:tc><w:tcPr><w:shd w:val="clear" w:fill="1F3864"/></w:tcPr>)"
                                           R"(<w:p><w:r><w:t>cell</w:t></w:r><w:r><w:rPr><w:highlight w:val="red"/></w:rPr><w:t>red</w:t></w:r></w:p></w:tc>)"
                                           R"(<w:tc><w:p><w:r><w:t>bare</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
                                           R"(<w:p><w:r><w:t>after</w:t></w:r></w:p>)");
                       },
                       {{"cell", "#1f3864"}, {"red", "#ff0000"}, {"bare", "none"}, {"after", "none"}}}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kOdtStyles =
    R"(<style:style style:name="T1" style:family="text"><style:text-properties fo:background-color="#000080"/></style:style>)"
    R"(<style:style style:name="T2" style:family="text"><style:text-properties fo:background-color="transparent"/></style:style>)"
    R"(<style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:background-color="#ffff00"/></style:style>)"
    R"(<style:style style:name="C1" style:family="table-cell"><style:table-cell-properties fo:background-color="#d9e2f3"/></style:style>)";

INSTANTIATE_TEST_SUITE_P(
    Odt, BackgroundReader,
    ::testing::Values(
        BackgroundCase{"TextAndParagraphBackgrounds",
                       [] {
                           return MakeFlatOdt(kOdtStyles, R"(<text:p><text:span text:style-name="T1">navy</text:span> plain</text:p>)"
                                                          R"(<text:p text:style-name="P1">para <text:span text:style-name="T2">clear</text:span></text:p>)");
                       },
                       {{"navy", "#000080"}, {"plain", "none"}, {"para", "#ffff00"}, {"clear", "#ffff00"}}},
        BackgroundCase{"CellBackgroundBehindItsParagraphs",
                       [] {
                           return MakeFlatOdt(kOdtStyles, R"(<table:table><table:table-row><table:table-cell table:style-name="C1">)"
                                                          R"(<text:p>cell <text:span text:style-name="T1">own</text:span></text:p></table:table-cell>)"
                                                          R"(<table:table-cell><text:p>bare</text:p></table:table-cell></table:table-row></table:table>)");
                       },
                       {{"cell", "#d9e2f3"}, {"own", "#000080"}, {"bare", "none"}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Html, BackgroundReader,
    ::testing::Values(
        BackgroundCase{"StyleAttributesAndMark",
                       [] {
                           return std::string(R"(<html><body><p><span style="background-color:#000000;color:#f1c232">r</span> )"
                                              R"x(<span style="background:url(x.png) no-repeat rgb(0, 0, 128)">shorthand</span> )x"
                                              R"(<mark>marked</mark> <span style="background-color:transparent">clear</span></p></body></html>)");
                       },
                       {{"r", "#000000"}, {"shorthand", "#000080"}, {"marked", "#ffff00"}, {"clear", "none"}}},
        BackgroundCase{"StyleRulesAndCells",
                       [] {
                           return std::string(R"(<html><head><style>.hot { background-color: red }</style></head><body>)"
                                              R"(<p class="hot">rule <span style="background-color:#00ff00">green</span></p>)"
                                              R"(<table><tr><td style="background-color:#1f3864">cell</td><td bgcolor="#ffcc00">old</td><td>bare</td></tr></table>)"
                                              R"(</body></html>)");
                       },
                       {{"rule", "#ff0000"}, {"green", "#00ff00"}, {"cell", "#1f3864"}, {"old", "#ffcc00"}, {"bare", "none"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tagwright
