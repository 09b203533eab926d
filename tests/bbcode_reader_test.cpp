// SPDX-License-Identifier: MIT
// The BBCode reader: tagged text back into runs.

#include "bbcode/bbcode_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/char_format_printer.h"
#include "support/document_builder.h"
#include "support/rule_builder.h"
#include "support/run_collector.h"
#include "text_codec.h"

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

}  // namespace
