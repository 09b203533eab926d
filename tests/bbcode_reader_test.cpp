// SPDX-License-Identifier: MIT
// The BBCode reader: tagged text back into runs.

#include "formats/bbcode/bbcode_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/memo.h"
#include "support/char_format_printer.h"
#include "support/document_builder.h"
#include "support/rule_builder.h"
#include "support/run_collector.h"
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

}  // namespace
