// SPDX-License-Identifier: MIT
// The BBCode reader: tagged text back into runs.

#include "formats/bbcode/bbcode_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/memo.h"
#include "model/rich_text.h"
#include "support/char_format_printer.h"
#include "support/document_builder.h"
#include "support/rule_builder.h"
#include "support/run_collector.h"
#include "support/structure_description.h"
#include "text/text_codec.h"

using namespace tagwright;
using namespace tagwright::testing;

namespace {

constexpr std::int32_t kBasePoints = 10;

// A run as the case table writes it: its text, and its style, color and size.
struct ExpectedRun {
    std::string text;  // "\n" for a paragraph break
    TFontStyles style = 0;
    TColor color = clWindowText;
    std::int32_t points = kBasePoints;
};

std::vector<ExpectedRun> Read(std::string_view tagged, const TTextsToFind& rules) {
    RunCollector collector;
    ReadBBCode(Utf8ToUtf16(tagged), rules, kBasePoints, collector);
    std::vector<ExpectedRun> runs;
    for (const RunCollector::Run& run : collector.runs) {
        runs.push_back({run.isBreak ? "\n" : run.utf8(), run.format.style(), run.format.color(), run.format.points()});
    }
    return runs;
}

bool operator==(const ExpectedRun& a, const ExpectedRun& b) {
    return a.text == b.text && a.style == b.style && a.color == b.color && a.points == b.points;
}

void PrintTo(const ExpectedRun& run, std::ostream* out) {
    *out << "{\"" << run.text << "\" style " << int(run.style) << " color " << run.color << " " << run.points << "pt}";
}

struct ReadCase {
    std::string name;
    std::string tagged;
    std::vector<ExpectedRun> expected;
};

TEST(BBCodeReaderTest, ClassicTagsNestedCrossingAndLeftAsText) {
    const TTextsToFind rules = {formatRule(fsBold, "b"), formatRule(fsItalic, "i"), colorRule(0x0000FF, "color=red"),
                                sizeRule(14, "big"), formatRule(kUnknownFormatStyle, "x")};
    const std::vector<ReadCase> cases = {
        {"plain", "abc", {{"abc"}}},
        {"nested", "a[b]b[i]c[/i][/b]", {{"a"}, {"b", fsBold}, {"c", fsBold | fsItalic}}},
        {"crossing", "[b]a[i]b[/b]c[/i]", {{"a", fsBold}, {"b", fsBold | fsItalic}, {"c", fsItalic}}},
        {"closed by whole text or name", "[color=red]r[/color=red][color=red]s[/color]",
         {{"rs", 0, 0x0000FF}}},
        {"size", "[big]x[/big]", {{"x", 0, clWindowText, 14}}},
        {"unknown tag is text", "[u]a[/u][x]b[/x]", {{"[u]a[/u][x]b[/x]"}}},
        {"unclosed and unopened tags are text", "[b]a[/i]", {{"[b]a[/i]"}}},
        {"brackets that make no tag", "[[b]]x[/b] [", {{"["}, {"]x", fsBold}, {" ["}}},
        {"line breaks of every kind", "[b]a\r\nb\rc\nd[/b]",
         {{"a", fsBold}, {"\n", fsBold}, {"b", fsBold}, {"\n", fsBold}, {"c", fsBold}, {"\n", fsBold}, {"d", fsBold}}},
        {"a tag never spans a line break", "[b\n]x", {{"[b"}, {"\n"}, {"]x"}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.tagged, rules), c.expected);
    }
}

TTextsToFind Parsed(std::string_view rulesFile) {
    Memo memo;
    memo.LoadFromBytes(rulesFile);
    TTextsToFind rules;
    ParseRules(memo, rules);
    return rules;
}

// Templates read back as the sizes and colors they were written for: a notation's step as the
// middle of the sizes it stands for, a clamped end as the size next to the rest of its scale.
TEST(BBCodeReaderTest, TemplatesStylesAndTheEscape) {
    const TTextsToFind rules = Parsed(
        "#Option\nEscape\n[noparse][[/noparse]\n"
        "#Style\nBold+Italic\nbi\n#Style\nUnderline\nu\n"
        "#AnyColor\nclBlack\ncolor={color}\n"
        "#AnySize\nbody\nsize={percent:50-200}\n#AnySize\n12\nh={html}\n#AnySize\n12\npx={px:8-72}px\n"
        "#AnySize\n12\ncss={css}\n");
    const std::vector<ReadCase> cases = {
        {"styles add up", "[bi]a[u]b[/u][/bi]", {{"a", fsBold | fsItalic}, {"b", fsBold | fsItalic | fsUnderline}}},
        {"color", "[color=#ff8000]o[/color][color=#000000]k[/color]", {{"o", 0, 0x0080FF}, {"k", 0, 0}}},
        {"color in capitals", "[color=#FF8000]o[/color]", {{"o", 0, 0x0080FF}}},
        {"not a color", "[color=#ff80]o[/color][color=red]r[/color]", {{"[color=#ff80]o[/color][color=red]r[/color]"}}},
        {"percent of the base", "[size=150]x[/size]", {{"x", 0, clWindowText, 15}}},
        {"percent clamped", "[size=200]x[/size][size=50]y[/size]", {{"x", 0, clWindowText, 20}, {"y", 0, clWindowText, 5}}},
        {"percent never written", "[size=201]x[/size]", {{"[size=201]x[/size]"}}},
        {"html steps", "[h=2]a[/h][h=1]b[/h][h=7]c[/h]",
         {{"a", 0, clWindowText, 10}, {"b", 0, clWindowText, 8}, {"c", 0, clWindowText, 30}}},
        {"pixels", "[px=13px]a[/px]", {{"a", 0, clWindowText, 10}}},
        {"css name", "[css=large]a[/css][css=huge]b[/css]", {{"a", 0, clWindowText, 14}, {"[css=huge]b[/css]"}}},
        {"the innermost size wins", "[size=150]a[h=7]b[/h]c[/size]",
         {{"a", 0, clWindowText, 15}, {"b", 0, clWindowText, 30}, {"c", 0, clWindowText, 15}}},
        {"escape", "[noparse][[/noparse]bi] [bi][noparse][[/noparse][/bi]", {{"[bi] "}, {"[", fsBold | fsItalic}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.tagged, rules), c.expected);
    }
}

// One structure rule as a rules file's group gives it.
TTextToFind StructureRule(const std::string& kind, const std::string& value, const std::string& tag) {
    return rulesFrom(kind + "\n" + value + "\n" + tag + "\n").at(0);
}

// The structure the tagged text reads back to, in the compact form of StructureDescription.
std::string Structure(std::string_view tagged, const TTextsToFind& rules) {
    RichText document;
    ReadBBCode(Utf8ToUtf16(tagged), rules, kBasePoints, document);
    return DescribeStructure(document);
}

// Structure tags read back as what a forum shows: links with their targets, aligned paragraphs,
// headings, nested lists, table cells; a block tag begun or ended inside a line breaks it.
TEST(BBCodeReaderTest, StructureTagsReadBackAsTheForumShowsThem) {
    const TTextsToFind rules = {
        formatRule(fsBold, "b"),
        StructureRule("#Link", "any", "URL={url}"), StructureRule("#Link", "self", "URL"),
        StructureRule("#Align", "center", "CENTER"), StructureRule("#Align", "right", "align=right"),
        StructureRule("#Heading", "2", "HEADING=2"),
        StructureRule("#List", "bullet", "LIST"), StructureRule("#List", "decimal", "LIST=1"),
        StructureRule("#List", "lower-letter", "LIST=a"), StructureRule("#ListItem", "open", "*"),
        StructureRule("#Table", "table", "TABLE"), StructureRule("#Table", "row", "TR"),
        StructureRule("#Table", "header", "TH"), StructureRule("#Table", "cell", "TD"),
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"see [URL=http://a.b/c?d=1]the [b]site[/b][/URL] now", "see <a http://a.b/c?d=1>the site</a> now"},
        {"[b]bold [URL=u]link[/URL][/b]", "bold <a u>link</a>"},
        {"[URL]http://x.y/[b]z[/b][/URL]", "<a http://x.y/z>http://x.y/z</a>"},
        {"[URL=u]a[/URL]\r\n[URL=u]b[/URL]", "<a u>a|b</a>"},
        {"[URL=u]a[/URL][URL=v]b[/URL]", "<a u>a<a v>b</a>"},
        {"[CENTER]Title[/CENTER]\r\nbody\r\n[align=right]sig[/align]", "{center}Title|body|{right}sig"},
        {"[HEADING=2][CENTER]Head[/CENTER][/HEADING]\r\ntext", "{center h2}Head|text"},
        {"[LIST][*]one\r\n[LIST=1][*]sub [b]bold[/b][/LIST]\r\n[*]two[/LIST]\r\nafter",
         "{L1b}one|{L2n1}sub bold|{L1b}two|after"},
        {"[LIST=a][*]x[*]y[/LIST]z", "{L1na}x|{L1na}y|z"},
        {"a[CENTER]b[/CENTER]c", "a|{center}b|c"},
        {"a[CENTER]b[/CENTER][b]c[/b]", "a|{center}b|c"},
        {"[TABLE][TR][TD][CENTER][URL=u]a[/URL][/CENTER][/TD][TD]b[/TD][/TR][/TABLE]", "{center t0r0c0}<a u>a</a>\t\u00A6{t0r0c1}b"},
        {"[TABLE][TR][TH]h1[/TH][TH]h2[/TH][/TR]\r\n[TR][TD]a[/TD]\t[TD][CENTER]b[/CENTER][/TD][/TR][/TABLE]\r\nend",
         "{t0r0c0}h1\t\u00A6{t0r0c1}h2|{t0r1c0}a\t\u00A6{center t0r1c1}b|end"},
        {"[TABLE][TR][TD]a[/TD][/TR][TR][TD]b[/TD][/TR][/TABLE][TABLE][TR][TD]c[/TD][/TR][/TABLE]",
         "{t0r0c0}a|{t0r1c0}b|{t1r0c0}c"},
        {"[S]x[/S][H7]y[/H7][*]z[/*]", "[S]x[/S][H7]y[/H7][*]z[/*]"},
    };
    for (const auto& [tagged, expected] : cases) {
        SCOPED_TRACE(tagged);
        EXPECT_EQ(Structure(tagged, rules), expected);
    }
}

// Items closed by their own tag, lists by name with a parameter, and fonts by their family.
TEST(BBCodeReaderTest, ClosedItemsAndFonts) {
    const TTextsToFind rules = {
        StructureRule("#List", "upper-roman", "list type=upper-roman"), StructureRule("#ListItem", "closed", "li"),
        StructureRule("#Font", "", "font={font}"),
    };
    EXPECT_EQ(Structure("[list type=upper-roman][li]x[/li]\r\n[li]y[/li][/list]", rules), "{L1nI}x|{L1nI}y");
    EXPECT_EQ(Structure("[li]x", rules), "[li]x");

    RunCollector collector;
    ReadBBCode(u"a[font=Courier New]b[font=Arial]c[/font][/font]", rules, kBasePoints, collector);
    ASSERT_EQ(collector.runs.size(), 3U);
    EXPECT_EQ(collector.runs[0].format.family, CharFormat().family);
    EXPECT_EQ(collector.runs[1].format.family, "Courier New");
    EXPECT_EQ(collector.runs[2].format.family, "Arial");
}

}  // namespace
