// SPDX-License-Identifier: MIT
// Quotations and code blocks as each forum's preset writes them, and read back from the post:
// nested quotations with their authors in the forum's notation, code whose blanks and brackets
// stand as written with no tag or escape inside, and the same paragraphs after the round trip
// document -> forum -> document.
#include <gtest/gtest.h>

#include <string>

#include "formats/bbcode/bbcode_reader.h"
#include "formats/bbcode/forum_reader.h"
#include "formats/document_file.h"
#include "formats/rtf/rtf_writer.h"
#include "model/rich_text.h"
#include "support/preset_output.h"
#include "support/structure_description.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// A quotation of Anna holding one of nobody, then code with bold text, blanks and brackets.
const std::string kDocument =
    R"(<p>Intro [b]</p><blockquote data-author="Anna"><p>She <b>said</b></p><blockquote><p>inner</p></blockquote><p>back</p></blockquote>)"
    R"(<pre class="language-php">if ($a) {
    <b>echo</b> "[b]x[/b]";
}</pre><p>end</p>)";

struct PresetCase {
    const char* dialect;
    std::string post;  // its line breaks written "\n"
};

class QuoteAndCodePresets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(QuoteAndCodePresets, WriteThemInTheForumsNotation) {
    EXPECT_EQ(testing::PresetOutput("<html><body>" + kDocument + "</body></html>", GetParam().dialect), GetParam().post);
}

// What the forum carries comes back, as the forum reads the post and as the Preview reads it
// with the preset's own tags: the quotations' nesting, the authors where the forum's tag names
// them, the code's lines and language where its tag takes one.
TEST_P(QuoteAndCodePresets, ComeBackFromThePost) {
    const std::string post = testing::PresetOutput("<html><body>" + kDocument + "</body></html>", GetParam().dialect);
    RichText read;
    ReadForumPost(Utf8ToUtf16(post), GetParam().dialect, kPostBodyPoints, read);
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(GetParam().dialect));
    RichText previewed;
    ReadBBCode(Utf8ToUtf16(post), rules, kPostBodyPoints, previewed);
    EXPECT_EQ(testing::DescribeStructure(previewed), testing::DescribeStructure(read));
    const std::string dialect = GetParam().dialect;
    const bool authors = dialect != "nexusmods";
    const bool languages = dialect == "phpbb" || dialect == "xenforo" || dialect == "smf";
    const std::string anna = authors ? "q=Anna" : "q";
    const std::string code = languages ? "{code=php}" : "{code}";
    EXPECT_EQ(testing::DescribeStructure(read), "Intro [b]|{" + anna + "}She said|{" + anna + " q}inner|{" + anna + "}back|" + code +
                                                     "if ($a) {|" + code + "    echo \"[b]x[/b]\";|" + code + "}|end");
}

INSTANTIATE_TEST_SUITE_P(
    Dialects, QuoteAndCodePresets,
    ::testing::Values(
        PresetCase{"phpbb", "Intro [[b][/b]b]\n[quote=\"Anna\"]She [b]said[/b]\n[quote]inner[/quote]\nback[/quote]\n"
                            "[code=php]if ($a) {\n    echo \"[b]x[/b]\";\n}[/code]\nend"},
        PresetCase{"vbulletin", "Intro [NOPARSE][[/NOPARSE]b]\n[QUOTE=Anna]She [B]said[/B]\n[QUOTE]inner[/QUOTE]\nback[/QUOTE]\n"
                                "[CODE]if ($a) {\n    echo \"[b]x[/b]\";\n}[/CODE]\nend"},
        PresetCase{"xenforo", "Intro [PLAIN][[/PLAIN]b]\n[QUOTE=\"Anna\"]She [B]said[/B]\n[QUOTE]inner[/QUOTE]\nback[/QUOTE]\n"
                              "[CODE=php]if ($a) {\n    echo \"[b]x[/b]\";\n}[/CODE]\nend"},
        PresetCase{"smf", "Intro [nobbc][[/nobbc]b]\n[quote=\"Anna\"]She [b]said[/b]\n[quote]inner[/quote]\nback[/quote]\n"
                          "[code=php]if ($a) {\n    echo \"[b]x[/b]\";\n}[/code]\nend"},
        PresetCase{"mybb", "Intro [[font=inherit][/font]b]\n[quote=\"Anna\"]She [b]said[/b]\n[quote]inner[/quote]\nback[/quote]\n"
                           "[code]if ($a) {\n    echo \"[b]x[/b]\";\n}[/code]\nend"},
        PresetCase{"steam", "Intro [noparse][[/noparse]b]\n[quote=Anna]She [b]said[/b]\n[quote]inner[/quote]\nback[/quote]\n"
                            "[code]if ($a) {\n    echo \"[b]x[/b]\";\n}[/code]\nend"},
        PresetCase{"nexusmods", "Intro [b]\n[quote]She [b]said[/b]\n[quote]inner[/quote]\nback[/quote]\n"
                                "[code]if ($a) {\n    echo \"[b]x[/b]\";\n}[/code]\nend"}),
    [](const auto& info) { return std::string(info.param.dialect); });

// A quotation in a table cell or in a list item stays inside it; a list inside a quotation stays
// in the quotation.
TEST(QuoteAndCodePlaces, QuotationsStayInTheirCellOrItem) {
    const std::string html = "<html><body><table><tr><td><blockquote>q</blockquote></td><td>x</td></tr></table>"
                             "<ul><li>a<blockquote>in item</blockquote></li><li>b</li></ul>"
                             "<blockquote><ul><li>c</li><li>d</li></ul></blockquote></body></html>";
    EXPECT_EQ(testing::PresetOutput(html, "xenforo"),
              "[TABLE][TR][TD][QUOTE]q[/QUOTE][/TD]\t[TD]x[/TD][/TR][/TABLE]\n[LIST][*]a\n[QUOTE]in item[/QUOTE]\n[*]b[/LIST]\n"
              "[QUOTE][LIST][*]c\n[*]d[/LIST][/QUOTE]");
}

// A quotation and a code block written as RTF come back from it: the styles, the indent, the
// code's lines (the nesting and the authors have no place in RTF).
TEST(QuoteAndCodeRtf, ComeBackFromTheSavedDocument) {
    const RichText document = ReadDocument("<html><body>" + kDocument + "</body></html>", "document");
    const std::string rtf = WriteRtf(document);
    EXPECT_NE(rtf.find("{\\s11\\li720\\ri720 Quote;}{\\s12 HTML Preformatted;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\s11\\sb240\\sa240\\li1440\\ri1440 inner"), std::string::npos);
    EXPECT_EQ(testing::DescribeStructure(ReadDocument(rtf, "saved.rtf")),
              "Intro [b]|{q}She said|{q}inner|{q}back|{code}if ($a) {|{code}    echo \"[b]x[/b]\";|{code}}|end");
}

}  // namespace
}  // namespace tagwright
