// SPDX-License-Identifier: MIT
#pragma once

// The Editor contract as one typed suite, instantiated once per implementation:
//
//   struct Traits { static std::unique_ptr<Editor> make(const RichText& document); };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, EditorConformance, ::testing::Types<Traits>);
//
// make() returns an editor holding `document` (its text, breaks and formats) with a caret at 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/editor.h"
#include "model/rich_text.h"
#include "support/char_format_printer.h"
#include "support/document_builder.h"
#include "support/rule_builder.h"
#include "support/scan_harness.h"
#include "support/structure_description.h"
#include "text/text_codec.h"

namespace tagwright::testing {

// The three attribute reads of one selection.
struct Reads {
    TFontStyles style = 0;
    std::int32_t size = 0;
    TColor color = 0;

    bool operator==(const Reads&) const = default;
    friend void PrintTo(const Reads& reads, std::ostream* out) {
        *out << "{style " << int{reads.style} << ", size " << reads.size << ", color 0x" << std::hex
             << static_cast<std::uint32_t>(reads.color) << std::dec << "}";
    }
};

inline Reads readSelection(const Editor& editor) { return {editor.SelStyle(), editor.SelSize(), editor.SelColor()}; }

// Selects the character at p, as the scan does, and reads it.
inline Reads readCharacter(Editor& editor, std::int32_t p) {
    editor.SetSelStart(p);
    editor.SetSelLength(1);
    return readSelection(editor);
}

inline std::vector<TFontStyles> stylesByPosition(Editor& editor) {
    std::vector<TFontStyles> styles;
    for (std::int32_t p = 0; p < editor.TextLength(); ++p) styles.push_back(readCharacter(editor, p).style);
    return styles;
}

inline const Reads kDefaultReads{0, 8, clWindowText};

template <class Traits>
class EditorConformance : public ::testing::Test {
protected:
    static std::unique_ptr<Editor> make(const RichText& document) { return Traits::make(document); }

    // One scan of each case: the tagged text, ScanPos at the end of the text, the last tag.
    template <class Cases>
    void expectScans(const Cases& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const auto editor = make(c.document);
            ScanHarness harness(*editor, c.rules);
            harness.scan.ScanAllText();
            EXPECT_EQ(Utf16ToUtf8(editor->Text()), c.expected);
            EXPECT_EQ(harness.scanPos, editor->TextLength()) << "a complete walk ends at the end of the text";
            EXPECT_EQ(Utf16ToUtf8(harness.scan.lastTag()), c.lastTag);
        }
    }

    // "ab", break, "cd" with a different style on a, the break, c and d.
    static RichText twoLines() {
        return documentOf({{u"ab", format(fsBold)}, {u"\n", format(fsUnderline)}, {u"c", format(fsItalic)}, {u"d", format(fsStrikeOut)}});
    }
};

TYPED_TEST_SUITE_P(EditorConformance);

TYPED_TEST_P(EditorConformance, PositionsCountEachBreakAsTwo) {
    const auto editor = this->make(this->twoLines());
    EXPECT_EQ(editor->Text(), u"ab\r\ncd");
    EXPECT_EQ(editor->TextLength(), 6);
    EXPECT_EQ(stylesByPosition(*editor), (std::vector<TFontStyles>{1, 1, 4, 4, 2, 8}));
}

TYPED_TEST_P(EditorConformance, SelectionIsCutBackToTheEnd) {
    const auto editor = this->make(this->twoLines());
    editor->SetSelStart(6);
    editor->SetSelLength(1);
    EXPECT_EQ(editor->SelStart(), 6);
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_EQ(editor->SelStyle(), fsStrikeOut) << "an empty selection at the end reads d";

    editor->SetSelStart(100);
    EXPECT_EQ(editor->SelStart(), 6);
    EXPECT_EQ(editor->SelLength(), 0);

    editor->SetSelStart(4);
    editor->SetSelLength(10);
    EXPECT_EQ(editor->SelStart(), 4);
    EXPECT_EQ(editor->SelLength(), 2);
    EXPECT_EQ(editor->SelStyle(), fsItalic) << "a longer selection reads its first character";

    editor->SetSelLength(0);
    EXPECT_EQ(editor->SelStart(), 4);
    EXPECT_EQ(editor->SelLength(), 0);
}

TYPED_TEST_P(EditorConformance, InsertingMovesLaterCharactersOn) {
    const auto editor = this->make(this->twoLines());
    editor->SetSelStart(4);
    editor->InsertText(u"[b]");
    EXPECT_EQ(editor->Text(), u"ab\r\n[b]cd");
    EXPECT_EQ(editor->TextLength(), 9);
    EXPECT_EQ(editor->SelStart(), 7);
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_EQ(readCharacter(*editor, 7).style, fsItalic);
    EXPECT_EQ(readCharacter(*editor, 8).style, fsStrikeOut);
}

TYPED_TEST_P(EditorConformance, AttributeReadsMapTheFormat) {
    struct Case {
        const char* name;
        CharFormat format;
        Reads expected;
    };
    const Case cases[] = {
        {"plain", format(), {0, 8, clWindowText}},
        {"bold italic", format(fsBold | fsItalic), {3, 8, clWindowText}},
        {"bold underline", format(fsBold | fsUnderline), {5, 8, clWindowText}},
        {"all four", format(fsBold | fsItalic | fsUnderline | fsStrikeOut), {15, 8, clWindowText}},
        {"10.5 points", format(0, 210), {0, 10, clWindowText}},
        {"11.5 points", format(0, 230), {0, 11, clWindowText}},
        {"7.95 points", format(0, 159), {0, 7, clWindowText}},
        {"explicit black", format(0, 160, 0x000000), {0, 8, 0}},
        {"red 255 green 128 blue 0", format(0, 160, 0x0080FF), {0, 8, 0x000080FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Behind another character, so that the read cannot fall back on a default.
        const auto editor = this->make(documentOf({{u"a", format(fsStrikeOut, 400, 0x123456)}, {u"x", c.format}}));
        EXPECT_EQ(readCharacter(*editor, 1), c.expected);
    }
}

TYPED_TEST_P(EditorConformance, EmptySelectionAndInsertedTextTakeTheInsertionPoint) {
    const RichText twoLines = this->twoLines();
    const RichText endsWithBreak = documentOf({{u"ab", format(fsBold)}, {u"\n", format(fsUnderline)}});
    const RichText empty;
    struct Case {
        const char* name;
        const RichText& document;
        std::int32_t caret;
        Reads expected;
    };
    const Reads bold{fsBold, 8, clWindowText};
    const Reads underline{fsUnderline, 8, clWindowText};
    const Reads italic{fsItalic, 8, clWindowText};
    const Reads strikeOut{fsStrikeOut, 8, clWindowText};
    const Case cases[] = {
        {"position 0 takes the first character", twoLines, 0, bold},
        {"inside a line takes the character in front", twoLines, 2, bold},
        {"between CR and LF takes the CR", twoLines, 3, underline},
        {"start of a later line takes the character behind", twoLines, 4, italic},
        {"end of the text takes the last character", twoLines, 6, strikeOut},
        {"start of a last empty line takes the break", endsWithBreak, 4, underline},
        {"empty document takes the default", empty, 0, kDefaultReads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto editor = this->make(c.document);
        editor->SetSelStart(c.caret);
        EXPECT_EQ(readSelection(*editor), c.expected);

        editor->InsertText(u"xy");
        EXPECT_EQ(editor->SelStart(), c.caret + 2);
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_EQ(readCharacter(*editor, c.caret), c.expected);
        EXPECT_EQ(readCharacter(*editor, c.caret + 1), c.expected);
    }
}

TYPED_TEST_P(EditorConformance, PositionsCountUtf16Units) {
    const auto editor = this->make(documentOf(
        {{u"é", format(fsBold)}, {u"\U0001F600", format(fsItalic)}, {u"ж", format(fsUnderline)}, {u"中", format()}}));
    EXPECT_EQ(editor->Text(), u"é\U0001F600ж中");
    ASSERT_EQ(editor->TextLength(), 5);
    EXPECT_EQ(stylesByPosition(*editor), (std::vector<TFontStyles>{1, 2, 2, 4, 0}));

    editor->SetSelStart(3);
    editor->InsertText(u"[b]");
    EXPECT_EQ(editor->Text(), u"é\U0001F600[b]ж中");
    EXPECT_EQ(readCharacter(*editor, 3).style, fsItalic) << "the tag takes the emoji's format";
    EXPECT_EQ(readCharacter(*editor, 6).style, fsUnderline);
}

TYPED_TEST_P(EditorConformance, ReadsFollowEverySelectionChangeAndInsertion) {
    const auto editor = this->make(documentOf({{u"a", format()}, {u"B", format(fsBold)}}));
    const struct Step {
        const char* name;
        std::function<void(Editor&)> action;
        TFontStyles expected;
    } steps[] = {
        {"select B", [](Editor& e) { e.SetSelStart(1); e.SetSelLength(1); }, fsBold},
        {"collapse to the caret in front of B", [](Editor& e) { e.SetSelLength(0); }, 0},
        {"insert in front of B", [](Editor& e) { e.InsertText(u"x"); }, 0},
        {"select B again", [](Editor& e) { e.SetSelLength(1); }, fsBold},
        {"caret at the end", [](Editor& e) { e.SetSelStart(3); }, fsBold},
        {"insert at the end", [](Editor& e) { e.InsertText(u"y"); }, fsBold},
        {"select the inserted x", [](Editor& e) { e.SetSelStart(1); e.SetSelLength(1); }, 0},
        {"select the inserted y", [](Editor& e) { e.SetSelStart(3); e.SetSelLength(1); }, fsBold},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action(*editor);
        EXPECT_EQ(editor->SelStyle(), step.expected);
    }
    EXPECT_EQ(editor->Text(), u"axBy");
}

// "ab" and "c" differ in font family only, which no rule reads; the break shares their
// attributes; d differs in size, e f in style, g in color, which the second break and h share.
inline RichText attributeRunsDocument() {
    CharFormat otherFamily = format(fsBold);
    otherFamily.family = "Times New Roman";
    return documentOf({{u"ab", format(fsBold)},
                       {u"c", otherFamily},
                       {u"\n", format(fsBold)},
                       {u"d", format(fsBold, 240)},
                       {u"ef", format(fsItalic, 240)},
                       {u"g\nh", format(fsItalic, 240, 0x0000FF)}});
}

TYPED_TEST_P(EditorConformance, AttributeRunEndFindsTheNextAttributeChange) {
    const auto editor = this->make(attributeRunsDocument());
    ASSERT_EQ(editor->Text(), u"abc\r\ndefg\r\nh");
    const std::int32_t expected[] = {5, 5, 5, 5, 5, 6, 8, 8, 12, 12, 12, 12};
    for (std::int32_t p = 0; p < 12; ++p) EXPECT_EQ(editor->AttributeRunEnd(p), expected[p]) << "at " << p;
    EXPECT_EQ(editor->AttributeRunEnd(12), 12);
}

// "bc" on a navy background, the rest on none.
inline RichText backgroundsDocument() {
    CharFormat navy = format();
    navy.background = Color::Rgb(0x800000);
    return documentOf({{u"a", format()}, {u"bc", navy}, {u"\nd", format()}});
}

// A batch read of runs (ReadRuns) from every position and just beyond either end, for 1, 2 and
// 10 runs: `all` from the position on, appended in order to what the vector held, at least as
// many as asked for.
template <class Read>
void expectBatchReads(const std::vector<RunRecord>& all, Read read) {
    const RunRecord earlier{.end = -7, .attributes = {}, .family = "earlier", .role = TextRole::CellSeparator};
    const std::int32_t length = all.back().end;
    for (std::int32_t p = -1; p <= length + 1; ++p) {
        for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{10}}) {
            SCOPED_TRACE(::testing::Message() << "from " << p << ", " << count << " runs");
            std::vector<RunRecord> following;
            for (const RunRecord& run : all) {
                if (run.end > std::max(p, 0)) following.push_back(run);
            }
            std::vector<RunRecord> runs = {earlier};  // appended to, never replaced
            read(p, count, runs);
            ASSERT_EQ(runs.front(), earlier);
            runs.erase(runs.begin());
            EXPECT_GE(runs.size(), std::min(count, following.size()));
            following.resize(std::min(following.size(), std::max(count, runs.size())));
            EXPECT_EQ(runs, following);
        }
    }
}

inline RunRecord runOf(std::int32_t end, Attributes attributes, std::string family = {}, TextRole role = TextRole::Body,
                       bool linkStyle = false) {
    return {.end = end, .attributes = attributes, .family = std::move(family), .role = role, .linkStyle = linkStyle};
}

// The runs AttributeRunEnd and the reads of each run's first character give, ended also where
// a field asked for changes and holding it, read in one call from any position, at least as
// many as asked for; the selection stays where it was.
TYPED_TEST_P(EditorConformance, ReadRunsEndsRunsWhereAFieldAskedForChanges) {
    struct Case {
        const char* name;
        RichText document;
        RunFields fields;
        std::vector<RunRecord> all;
    };
    const std::string sans = defaultCharFormat().family;
    const std::string serif = "Times New Roman";
    const Attributes bold8{fsBold, 8, clWindowText};
    const Attributes plain8{0, 8, clWindowText};
    const Attributes bold12{fsBold, 12, clWindowText};
    const Attributes italic12{fsItalic, 12, clWindowText};
    const Attributes red12{fsItalic, 12, 0x0000FF};
    constexpr TextRole label = TextRole::ListLabel;
    constexpr TextRole separator = TextRole::CellSeparator;
    CharFormat linkLook = format();
    linkLook.linkStyle = true;
    // The link look over a paragraph break and into the next paragraph's first word.
    const RichText linkLookDocument = documentOf({{u"a", format()}, {u"bc\nd", linkLook}, {u"e", format()}});
    const Case cases[] = {
        {"attributes: ab c and the break differ in family alone", attributeRunsDocument(), {},
         {runOf(5, bold8), runOf(6, bold12), runOf(8, italic12), runOf(12, red12)}},
        {"families", attributeRunsDocument(), {.family = true},
         {runOf(2, bold8, sans), runOf(3, bold8, serif), runOf(5, bold8, sans), runOf(6, bold12, sans), runOf(8, italic12, sans),
          runOf(12, red12, sans)}},
        {"a break of another family", documentOf({{u"a", family(serif)}, {u"\n", format()}, {u"b\n", family(serif)}}),
         {.family = true}, {runOf(1, plain8, serif), runOf(3, plain8, sans), runOf(6, plain8, serif)}},
        {"attributes: roles and families unasked", rolesDocument(), {}, {runOf(12, plain8), runOf(13, bold8)}},
        {"roles", rolesDocument(), {.role = true},
         {runOf(3, plain8, {}, label), runOf(6, plain8), runOf(7, plain8, {}, separator), runOf(12, plain8), runOf(13, bold8)}},
        {"attributes: a background unasked", backgroundsDocument(), {}, {runOf(6, plain8)}},
        {"backgrounds", backgroundsDocument(), {.background = true},
         {runOf(1, plain8), {.end = 3, .attributes = plain8, .family = {}, .role = TextRole::Body, .background = 0x800000}, runOf(6, plain8)}},
        {"roles and families", rolesDocument(), {.family = true, .role = true},
         {runOf(2, plain8, sans, label), runOf(3, plain8, serif, label), runOf(6, plain8, sans), runOf(7, plain8, sans, separator),
          runOf(12, plain8, serif), runOf(13, bold8, sans)}},
        {"attributes: the link look unasked", linkLookDocument, {}, {runOf(7, plain8)}},
        {"the link look", linkLookDocument, {.linkStyle = true},
         {runOf(1, plain8), runOf(6, plain8, {}, TextRole::Body, true), runOf(7, plain8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto editor = this->make(c.document);
        ASSERT_EQ(editor->TextLength(), c.all.back().end);
        editor->SetSelStart(1);
        editor->SetSelLength(2);
        expectBatchReads(c.all, [&](std::int32_t p, std::size_t count, std::vector<RunRecord>& runs) {
            editor->ReadRuns(p, count, c.fields, runs);
        });
        EXPECT_EQ(editor->SelStart(), 1);
        EXPECT_EQ(editor->SelLength(), 2);
    }
}

// Text inserted is the writer's own words wherever it goes: behind, inside or in place of a
// label or a cell's tab, and in the place of body text behind one.
TYPED_TEST_P(EditorConformance, InsertedTextIsBodyText) {
    struct Case {
        std::int32_t start, length;
        std::vector<TextRole> expected;  // the role of each position of "1.\tone\t" with "ab" put in
    };
    constexpr TextRole b = TextRole::Body;
    constexpr TextRole l = TextRole::ListLabel;
    constexpr TextRole s = TextRole::CellSeparator;
    const Case cases[] = {
        {3, 0, {l, l, l, b, b, b, b, b, s}},
        {1, 0, {l, b, b, l, l, b, b, b, s}},
        {0, 3, {b, b, b, b, b, s}},
        {7, 0, {l, l, l, b, b, b, s, b, b}},
        {6, 1, {l, l, l, b, b, b, b, b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.start << ", " << c.length << " replaced");
        const auto editor = this->make(rolesDocument());
        editor->SetSelStart(c.start);
        editor->SetSelLength(c.length);
        editor->InsertText(u"ab");
        std::vector<RunRecord> runs;
        editor->ReadRuns(0, std::numeric_limits<std::size_t>::max(), {.role = true}, runs);
        std::vector<TextRole> roles;
        for (const RunRecord& run : runs) roles.resize(std::size_t(run.end), run.role);
        roles.resize(c.expected.size());
        EXPECT_EQ(roles, c.expected);
    }
}

TYPED_TEST_P(EditorConformance, AppendTextGivesAnyPartOfTheText) {
    const auto editor = this->make(documentOf({{u"ab\n\ncd\n", format()}, {u"e", format(fsBold)}}));
    const std::u16string text = editor->Text();
    ASSERT_EQ(text, u"ab\r\n\r\ncd\r\ne");
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t from = -1; from <= length + 1; ++from) {
        for (std::int32_t to = from - 1; to <= length + 1; ++to) {
            std::u16string part = u"x";
            editor->AppendText(from, to, part);
            const std::size_t cutFrom = std::size_t(std::clamp(from, 0, length));
            const std::size_t cutTo = std::size_t(std::clamp(to, 0, length));
            EXPECT_EQ(part, u"x" + (cutTo > cutFrom ? text.substr(cutFrom, cutTo - cutFrom) : u"")) << from << " to " << to;
        }
    }
}

// One scan over a document: the tagged text, where ScanPos ended and the last tag inserted.
struct ScanCase {
    const char* name;
    RichText document;
    TTextsToFind rules;
    std::string expected;
    std::string lastTag;
};

inline std::vector<ScanCase> scanCases() {
    const CharFormat plain = format();
    const CharFormat bold = format(fsBold);
    return {
        {"worked example: overlapping runs cross",
         documentOf({{u"x", format(fsBold, 200)}, {u"y", format(fsBold, 280)}, {u"z", format(0, 280)}}),
         {formatRule(fsBold, "b"), sizeRule(14, "big")}, "[b]x[big]y[/b]z[/big]", "[/big]"},
        {"run in the middle", documentOf({{u"a", plain}, {u"bc", bold}, {u"d", plain}}), {formatRule(fsBold, "b")},
         "a[b]bc[/b]d", "[/b]"},
        {"run reaching the end", documentOf({{u"a", plain}, {u"bc", bold}}), {formatRule(fsBold, "b")}, "a[b]bc[/b]",
         "[/b]"},
        {"several runs open at the end close in table order", documentOf({{u"a", plain}, {u"bc", format(fsBold, 280)}}),
         {sizeRule(14, "s"), formatRule(fsBold, "b")}, "a[s][b]bc[/s][/b]", "[/b]"},
        {"bold italic and bold underline lie outside a bold rule",
         documentOf({{u"a", bold}, {u"b", format(fsBold | fsItalic)}, {u"c", format(fsBold | fsUnderline)}, {u"d", bold}}),
         {formatRule(fsBold, "b")}, "[b]a[/b]bc[b]d[/b]", "[/b]"},
        {"an empty style set matches characters without style", documentOf({{u"a", bold}, {u"b", plain}, {u"c", bold}}),
         {formatRule(0, "p")}, "a[p]b[/p]c", "[/p]"},
        {"10.5 points match size 10", documentOf({{u"a", format(0, 210)}, {u"b", format(0, 220)}}), {sizeRule(10, "t")},
         "[t]a[/t]b", "[/t]"},
        {"automatic color is not black", documentOf({{u"a", plain}, {u"b", format(0, 160, 0)}}),
         {colorRule(0, "black"), colorRule(clWindowText, "auto")}, "[auto]a[/auto][black]b[/black]", "[/black]"},
        {"identical rules open and close in table order", documentOf({{u"a", plain}, {u"b", bold}, {u"c", plain}}),
         {formatRule(fsBold, "x"), formatRule(fsBold, "y")}, "a[x][y]b[/x][/y]c", "[/y]"},
        {"empty tag names", documentOf({{u"a", plain}, {u"b", bold}}), {formatRule(fsBold, "")}, "a[]b[/]", "[/]"},
        {"empty rule table", documentOf({{u"ab", bold}}), {}, "ab", ""},
        {"empty document", RichText{}, {formatRule(0, "p")}, "", ""},
        {"paragraph break inside a run", documentOf({{u"a\nb", bold}, {u"c", plain}}), {formatRule(fsBold, "b")},
         "[b]a\r\nb[/b]c", "[/b]"},
        {"paragraph break of another format splits a run", documentOf({{u"a", bold}, {u"\n", plain}, {u"b", bold}}),
         {formatRule(fsBold, "b")}, "[b]a[/b]\r\n[b]b[/b]", "[/b]"},
        {"non-BMP characters inside a run", documentOf({{u"\U0001F600", plain}, {u"\U0001F601\U0001F602", bold}}),
         {formatRule(fsBold, "b")}, "\U0001F600[b]\U0001F601\U0001F602[/b]", "[/b]"},
    };
}

TYPED_TEST_P(EditorConformance, ScanInsertsTagsAroundMatchingRuns) { this->expectScans(scanCases()); }

// The newer rule kinds and the options, each case a rules file and what it makes of a document.
inline std::vector<ScanCase> extendedScanCases() {
    constexpr std::uint32_t red = 0x0000FF;
    constexpr std::uint32_t blue = 0xFF0000;
    const CharFormat plain = format();
    const CharFormat bold = format(fsBold);
    const CharFormat italic = format(fsItalic);
    const CharFormat boldItalic = format(fsBold | fsItalic);
    const std::string styles = "#Style\nBold\nb\n#Style\nItalic\ni\n";
    const std::string nested = "#Option\nNesting\nnested\n";
    const std::string byName = "#Option\nClosing\nname\n";
    const std::string trim = "#Option\nWhitespace\ntrim\n";
    return {
        {"bold italic matches both styles", documentOf({{u"a", bold}, {u"b", boldItalic}, {u"c", italic}}), rulesFrom(styles),
         "[b]a[i]b[/b]c[/i]", "[/i]"},
        {"combined styles need all of them", documentOf({{u"a", bold}, {u"b", format(fsBold | fsItalic | fsUnderline)}, {u"c", italic}}),
         rulesFrom("#Style\nBold+Italic\nbi\n"), "a[bi]b[/bi]c", "[/bi]"},
        {"nested: crossing runs bold 0-10, italic 5-15",
         documentOf({{u"aaaaa", bold}, {u"bbbbb", boldItalic}, {u"ccccc", italic}}), rulesFrom(nested + styles),
         "[b]aaaaa[i]bbbbb[/i][/b][i]ccccc[/i]", "[/i]"},
        {"nested: three staggered runs",
         documentOf({{u"aa", bold}, {u"bb", boldItalic}, {u"cc", format(fsBold | fsItalic | fsUnderline)},
                     {u"dd", format(fsItalic | fsUnderline)}, {u"ee", format(fsUnderline)}}),
         rulesFrom(nested + styles + "#Style\nUnderline\nu\n"), "[b]aa[i]bb[u]cc[/u][/i][/b][u][i]dd[/i]ee[/u]", "[/u]"},
        {"nested: of runs ending together the earlier rule is outermost",
         documentOf({{u"x", plain}, {u"ab", format(fsBold, 160, red)}, {u"y", plain}}),
         rulesFrom(nested + "#AnyColor\nclWindowText\nc={color}\n#Style\nBold\nb\n"), "x[c=#ff0000][b]ab[/b][/c=#ff0000]y",
         "[/c=#ff0000]"},
        {"nested: the run ending first is innermost, whatever the rule order",
         documentOf({{u"a", format(fsBold, 160, red)}, {u"b", format(0, 160, red)}}),
         rulesFrom(nested + "#Style\nBold\nb\n#AnyColor\nclWindowText\nc={color}\n"), "[c=#ff0000][b]a[/b]b[/c=#ff0000]",
         "[/c=#ff0000]"},
        {"a color change ends the run and opens the new color",
         documentOf({{u"a", format(0, 160, red)}, {u"b", format(0, 160, blue)}, {u"c", plain}, {u"d", format(0, 160, 0)}}),
         rulesFrom(byName + "#AnyColor\nclWindowText,clBlack\ncolor={color}\n"),
         "[color=#ff0000]a[/color][color=#0000ff]b[/color]cd", "[/color]"},
        {"automatic color is written as black", documentOf({{u"a", plain}, {u"b", format(0, 160, 0)}}),
         rulesFrom("#AnyColor\n\nc={color}\n"), "[c=#000000]ab[/c=#000000]", "[/c=#000000]"},
        {"the body size is left untagged",
         documentOf({{u"aaa", format(0, 200)}, {u"b", format(0, 280)}, {u"cc", format(0, 200)}, {u"    ", format(0, 480)}}),
         rulesFrom("#AnySize\nbody\nsize={pt}\n"), "aaa[size=14]b[/size=14]cc[size=24]    [/size=24]", "[/size=24]"},
        {"a numeric base size", documentOf({{u"a", format(0, 200)}, {u"b", format(0, 240)}}),
         rulesFrom(byName + "#AnySize\n12\nsize={percent}\n"), "[size=83]a[/size]b", "[/size]"},
        {"sizes of one notation value make one run",
         documentOf({{u"a", format(0, 160)}, {u"b", format(0, 260)}, {u"c", format(0, 280)}}),
         rulesFrom("#AnySize\n8\nsize={html}\n"), "a[size=4]bc[/size=4]", "[/size=4]"},
        {"closing by name cuts at = or a blank", documentOf({{u"a", bold}, {u"b", italic}}),
         rulesFrom(byName + "#Style\nBold\nurl=x y\n#Style\nItalic\nfont face=z\n"), "[url=x y]a[/url][font face=z]b[/font]",
         "[/font]"},
        {"trim: blanks and breaks at the ends of a run stay outside",
         documentOf({{u" \t", plain}, {u"  ab\na  \n", bold}, {u"x", plain}}), rulesFrom(trim + "#Style\nBold\nb\n"),
         " \t  [b]ab\r\na[/b]  \r\nx", "[/b]"},
        {"trim: a run of blanks alone gets no tags",
         documentOf({{u"x", plain}, {u" \t\u00A0", bold}, {u"y", plain}, {u"\n", bold}, {u"z", plain}}),
         rulesFrom(trim + "#Style\nBold\nb\n"), "x \t\u00A0y\r\nz", ""},
        {"trim with nesting: the trimmed ends decide the order",
         documentOf({{u"ab ", bold}, {u"cd", boldItalic}, {u" ", bold}}), rulesFrom(trim + nested + styles),
         "[b]ab [i]cd[/i][/b] ", "[/b]"},
        {"escape: literal brackets of the document, never of tags", documentOf({{u"x", plain}, {u"[", bold}, {u"b][[", plain}}),
         rulesFrom("#Option\nEscape\n[noparse][[/noparse]\n#Style\nBold\nb\n"),
         "x[b][noparse][[/noparse][/b]b][noparse][[/noparse][noparse][[/noparse]", "[/b]"},
        {"crossing stays the classic order", documentOf({{u"aaaaa", bold}, {u"bbbbb", boldItalic}, {u"ccccc", italic}}),
         rulesFrom(styles), "[b]aaaaa[i]bbbbb[/b]ccccc[/i]", "[/i]"},
        {"classic kinds among newer ones", documentOf({{u"a", bold}, {u"b", boldItalic}}),
         rulesFrom(nested + "#Format\nBold\nfb\n#Style\nBold\nb\n"), "[b][fb]a[/fb]b[/b]", "[/b]"},
        {"empty document", RichText{}, rulesFrom(nested + styles), "", ""},
        {"fonts: the body family stays untagged, a change of family closes and reopens",
         documentOf({{u"body ", plain}, {u"a", family("Times New Roman")}, {u"b", family("Courier New")}, {u" text", plain}}),
         rulesFrom(byName + "#Font\n\nfont={font}\n"), "body [font=Times New Roman]a[/font][font=Courier New]b[/font] text",
         "[/font]"},
        {"fonts: excluded families, letter case aside, and a family mapped",
         documentOf({{u"body ", plain}, {u"w", family("WingDings")}, {u"c", family("Calibri")}, {u" text", plain}}),
         rulesFrom("#Font\nSymbol, wingdings\nf={font}\n#FontMap\ncalibri\nArial\n"), "body w[f=Arial]c[/f=Arial] text",
         "[/f=Arial]"},
        {"fonts: a name the forum cannot read stays untagged, unless mapped to one it can",
         documentOf({{u"body ", plain}, {u"a", family("Odd]Font")}, {u"b", family("\u00DCnicode Sans")}, {u"c", family("Sans;x")},
                     {u"d", family("Noto Sans")}, {u" text", plain}}),
         rulesFrom("#Option\nFontNames\nascii\n#Font\n\nf={font}\n#FontMap\nSans;x\nSans X\n"),
         "body ab[f=Sans X]c[/f=Sans X][f=Noto Sans]d[/f=Noto Sans] text", "[/f=Noto Sans]"},
        {"nested: a font rule first wraps the other tags of its run",
         documentOf({{u"body ", plain}, {u"ab", family("Arial", fsBold)}, {u" text", plain}}),
         rulesFrom(nested + byName + "#Font\n\nfont={font}\n" + styles), "body [font=Arial][b]ab[/b][/font] text", "[/font]"},
    };
}

TYPED_TEST_P(EditorConformance, ScanAppliesTheNewerKindsAndOptions) { this->expectScans(extendedScanCases()); }

TYPED_TEST_P(EditorConformance, EscapeTakesTheFormatOfTheBracket) {
    const auto editor = this->make(documentOf({{u"x", format()}, {u"[", format(fsBold, 240)}, {u"y", format(fsItalic)}}));
    ScanHarness harness(*editor, rulesFrom("#Option\nEscape\n&#91;\n"));
    harness.scan.ScanAllText();
    ASSERT_EQ(editor->Text(), u"x&#91;y");
    EXPECT_EQ(harness.scanPos, 7);
    for (std::int32_t p = 1; p < 6; ++p) EXPECT_EQ(readCharacter(*editor, p), (Reads{fsBold, 12, clWindowText})) << "at " << p;
    EXPECT_EQ(readCharacter(*editor, 6).style, fsItalic);
    EXPECT_EQ(harness.scan.lastTag(), u"") << "an escape is no tag";
}

TYPED_TEST_P(EditorConformance, AbortInNestedModeClosesInnermostFirst) {
    const auto editor = this->make(documentOf({{u"a", format(fsBold)}, {u"b", format(fsBold | fsItalic)}, {u"c", format()}}));
    ScanHarness harness(*editor, rulesFrom("#Option\nNesting\nnested\n#Style\nBold\nb\n#Style\nItalic\ni\n"));
    int visits = 0;
    harness.scan.processPendingEvents = [&] {
        if (++visits == 3) harness.scanAborted = true;
    };
    harness.scan.ScanAllText();
    EXPECT_EQ(Utf16ToUtf8(editor->Text()), "[b]a[i]b[/i][/b]c");
    EXPECT_EQ(harness.scanPos, 16) << "closed behind the last character walked";
}

TYPED_TEST_P(EditorConformance, TagsTakeTheFormatOfTheirInsertionPoint) {
    const auto editor = this->make(documentOf({{u"x", format(fsBold, 200)}, {u"y", format(fsBold, 280)}, {u"z", format(0, 280)}}));
    ScanHarness harness(*editor, {formatRule(fsBold, "b"), sizeRule(14, "big")});
    harness.scan.ScanAllText();
    ASSERT_EQ(editor->Text(), u"[b]x[big]y[/b]z[/big]");
    EXPECT_EQ(harness.scanPos, 21);
    // [b] at 0 takes x's format, [big] the x in front of it, [/b] the y, [/big] the z.
    const Reads boldSmall{fsBold, 10, clWindowText};
    const Reads boldBig{fsBold, 14, clWindowText};
    const Reads plainBig{0, 14, clWindowText};
    const struct {
        int count;
        Reads reads;
    } segments[] = {{3, boldSmall}, {1, boldSmall}, {5, boldSmall}, {1, boldBig}, {4, boldBig}, {1, plainBig}, {6, plainBig}};
    std::int32_t p = 0;
    for (const auto& segment : segments) {
        for (int i = 0; i < segment.count; ++i, ++p) EXPECT_EQ(readCharacter(*editor, p), segment.reads) << "at " << p;
    }
}

TYPED_TEST_P(EditorConformance, AbortClosesOpenRunsBehindTheLastCharacterExamined) {
    // Every character differs from the next, so every step is visited.
    const auto editor = this->make(
        documentOf({{u"x", format(fsBold)}, {u"y", format()}, {u"z", format(fsBold)}, {u"w", format()}, {u"v", format(fsBold)}}));
    ScanHarness harness(*editor, {formatRule(fsBold, "b")});
    int steps = 0;
    harness.scan.processPendingEvents = [&] {
        if (++steps == 4) harness.scanAborted = true;
    };
    harness.scan.ScanAllText();
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Utf16ToUtf8(editor->Text()), "[b]x[/b]y[b]z[/b]wv");
    EXPECT_EQ(harness.scanPos, 17);
    EXPECT_TRUE(harness.rules[0].IsOpen) << "the flag stays set until the next scan";
    EXPECT_TRUE(harness.scanAborted);
}

TYPED_TEST_P(EditorConformance, SecondScanTagsTheTagsAgain) {
    const auto editor = this->make(documentOf({{u"a", format()}, {u"b", format(fsBold)}}));
    ScanHarness harness(*editor, {formatRule(fsBold, "b")});
    harness.scan.ScanAllText();
    ASSERT_EQ(editor->Text(), u"a[b]b[/b]");
    // "[b]" took a's plain format and "[/b]" b's bold one, so the run now ends with the text.
    harness.scan.ScanAllText();
    EXPECT_EQ(editor->Text(), u"a[b][b]b[/b][/b]");
    EXPECT_EQ(harness.scanPos, 16);
}

// The structure as the reads give it: each run StructureRunEnd finds, with its paragraph record
// ("{center h1}", "{}" for none, as StructureDescription writes it), its link ("<URL>") and its
// text, CR LF shown as "|". Every position of a run must read as its first, the next run's first
// differently.
inline std::string describeStructureReads(const Editor& editor) {
    const auto reads = [&editor](std::int32_t p) { return std::make_pair(editor.ParagraphAt(p), editor.LinkAt(p)); };
    std::string out;
    for (std::int32_t p = 0; p < editor.TextLength();) {
        const std::int32_t end = editor.StructureRunEnd(p);
        if (end <= p || end > editor.TextLength()) {
            ADD_FAILURE() << "StructureRunEnd(" << p << ") = " << end;
            return out;
        }
        const auto [paragraph, link] = reads(p);
        for (std::int32_t q = p + 1; q < end; ++q) EXPECT_EQ(reads(q), reads(p)) << "position " << q;
        if (end < editor.TextLength()) {
            EXPECT_NE(reads(end), reads(p)) << "the run from " << p << " ends without a change";
        }
        StructureDescription record;
        record.paragraphFormat(paragraph);
        out += record.out + (link.empty() ? "" : "<" + link + ">");
        std::u16string text;
        editor.AppendText(p, end, text);
        for (const char16_t unit : text) {
            if (unit != u'\r') out += unit == u'\n' ? "|" : Utf16ToUtf8(std::u16string(1, unit));
        }
        p = end;
    }
    return out;
}

// A heading, a link inside a right-aligned paragraph, two list levels, a table's header row whose
// first cell spans two columns, and a plain paragraph.
inline RichText structuredDocument() {
    const auto paragraph = [](auto change) {
        ParagraphFormat format;
        change(format);
        return format;
    };
    const CharFormat plain = format(0);
    RichText document;
    document.text(u"Title", format(fsBold));
    document.paragraphFormat(paragraph([](ParagraphFormat& f) { f.align = Alignment::Center, f.heading = 1; }));
    document.paragraphBreak(plain);
    document.text(u"a ", plain);
    document.link("https://example.org/");
    document.text(u"see", format(fsUnderline));
    document.link("");
    document.text(u" b", plain);
    document.paragraphFormat(paragraph([](ParagraphFormat& f) { f.align = Alignment::Right; }));
    document.paragraphBreak(plain);
    document.text(u"\u2022\tone", plain);
    document.paragraphFormat(paragraph([](ParagraphFormat& f) { f.list = {1, ListKind::Bullet, NumberStyle::Decimal, 1}; }));
    document.paragraphBreak(plain);
    document.text(u"c.\ttwo", plain);
    document.paragraphFormat(paragraph([](ParagraphFormat& f) { f.list = {2, ListKind::Number, NumberStyle::LowerLetter, 3}; }));
    document.paragraphBreak(plain);
    document.text(u"x\t", plain);
    document.paragraphFormat(paragraph([](ParagraphFormat& f) { f.cell = {0, 0, 0, 1, 2, true}; }));
    document.cellBoundary();
    document.text(u"y", plain);
    document.paragraphFormat(paragraph([](ParagraphFormat& f) { f.cell = {0, 0, 2, 1, 1, true}; }));
    document.paragraphBreak(plain);
    document.text(u"end", plain);
    return document;
}

inline const std::string kStructuredReads =
    "{center h1}Title|{right}a {right}<https://example.org/>see{right} b|{L1b}\u2022\tone|{L2na@3}c.\ttwo|"
    "{t0r0c0+c2H}x\t{t0r0c2H}y|{}end";

TYPED_TEST_P(EditorConformance, StructureReadsGiveLinksAndParagraphRecords) {
    EXPECT_EQ(describeStructureReads(*this->make(structuredDocument())), kStructuredReads);
    const auto plain = this->make(this->twoLines());
    EXPECT_EQ(describeStructureReads(*plain), "{}ab|cd");
    EXPECT_EQ(plain->StructureRunEnd(0), 6);
    const auto editor = this->make(structuredDocument());
    EXPECT_EQ(editor->LinkAt(1000), "") << "beyond the end reads the last character";
    EXPECT_EQ(editor->ParagraphAt(1000), ParagraphFormat{});
}

// Quotations nest with their authors, and two in a row stay two; code lines keep their blanks,
// and text typed into a line of code or a quotation is in it too.
TYPED_TEST_P(EditorConformance, StructureReadsGiveQuotationsAndCode) {
    const CharFormat plain = format(0);
    const auto quoted = [](std::vector<Quotation> quotes) {
        ParagraphFormat format;
        format.quotes = std::move(quotes);
        return format;
    };
    ParagraphFormat code;
    code.code = CodeBlock{.code = true, .id = 1, .language = "php"};
    RichText document;
    const std::pair<ParagraphFormat, std::u16string_view> paragraphs[] = {
        {quoted({{1, "Anna"}}), u"a"},   {quoted({{1, "Anna"}, {2, "Bob"}}), u"b"}, {quoted({{1, "Anna"}}), u"c"},
        {quoted({{3, ""}}), u"d"},       {code, u"  x [b]"},                          {code, u""},
        {ParagraphFormat{}, u"end"},
    };
    for (const auto& [record, text] : paragraphs) {
        if (document.TextLength() > 0) document.paragraphBreak(plain);
        document.paragraphFormat(record);
        document.text(text, plain);
    }
    const auto editor = this->make(document);
    EXPECT_EQ(describeStructureReads(*editor), "{q=Anna}a|{q=Anna q=Bob}b|{q=Anna}c|{q}d|{code=php}  x [b]||{}end");
    editor->SetSelStart(19);
    editor->InsertText(u" y");
    editor->SetSelStart(3);
    editor->InsertText(u"[");
    EXPECT_EQ(describeStructureReads(*editor), "{q=Anna}a|{q=Anna q=Bob}[b|{q=Anna}c|{q}d|{code=php}  x [b] y||{}end");
}

// Tags go in as the scan puts them: a link takes in only what goes in between its own
// characters; inserted text joins the paragraph or cell of the character behind the caret
// (the one in front at the very end).
TYPED_TEST_P(EditorConformance, InsertedTextKeepsTheStructureWithItsText) {
    struct Case {
        std::int32_t at;
        std::string expected;
    };
    const Case cases[] = {
        {3, "{center h1}Tit[le|{right}a {right}<https://example.org/>see{right} b|"},
        {9, "{center h1}Title|{right}a [{right}<https://example.org/>see{right} b|"},
        {10, "{center h1}Title|{right}a {right}<https://example.org/>s[ee{right} b|"},
        {12, "{center h1}Title|{right}a {right}<https://example.org/>see{right}[ b|"},
        {16, "{right} b|{L1b}[\u2022\tone|"},
        {33, "{t0r0c0+c2H}x\t{t0r0c2H}[y|"},
        {39, "{}end["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const auto editor = this->make(structuredDocument());
        editor->SetSelStart(c.at);
        editor->InsertText(u"[");
        const std::string reads = describeStructureReads(*editor);
        EXPECT_NE(reads.find(c.expected), std::string::npos) << reads;
        EXPECT_EQ(editor->TextLength(), 40);
    }
}

// `text` put in place of [start, start + length) of the structured document, and a piece of the
// structure reads it leaves.
struct StructureEdit {
    std::int32_t start, length;
    std::u16string_view text;
    std::string expected;
};

// Each edit made in a structured document of its own in an editor of `Traits`; `check` gets the
// structure reads the edit leaves and the piece expected of them.
template <class Traits, class Check>
void checkStructureEdits(std::initializer_list<StructureEdit> edits, Check check) {
    for (const StructureEdit& edit : edits) {
        SCOPED_TRACE(edit.start);
        const auto editor = Traits::make(structuredDocument());
        editor->SetSelStart(edit.start);
        editor->SetSelLength(edit.length);
        editor->InsertText(edit.text);
        check(describeStructureReads(*editor), edit.expected);
    }
}

// Text put in place of a break joins two paragraphs into one with the first one's record, as a
// word processor joins them: the record run behind the join (a row's first cell, a paragraph)
// takes it, and so does the inserted text; the cells behind keep theirs.
TYPED_TEST_P(EditorConformance, ReplacedBreaksJoinParagraphsWithTheFirstOnesRecord) {
    checkStructureEdits<TypeParam>(
        {
            {34, 2, u"", "{L2na@3}c.\ttwo|{t0r0c0+c2H}x\t{t0r0c2H}yend"},
            {29, 3, u"[", "{L2na@3}c.\ttwo[\t{t0r0c2H}y|{}end"},
            {5, 2, u"", "{center h1}Titlea {center h1}<https://example.org/>see{center h1} b|{L1b}"},
        },
        [](const std::string& reads, const std::string& expected) { EXPECT_NE(reads.find(expected), std::string::npos) << reads; });
}

// Whole paragraphs removed in front of another leave it its own record (a post's leading empty
// lines go so), and a CR LF inserted is a paragraph break, two positions long.
TYPED_TEST_P(EditorConformance, RemovedParagraphsLeaveTheNextItsRecordAndInsertedBreaksSplit) {
    checkStructureEdits<TypeParam>(
        {
            {0, 7, u"", "{right}a {right}<https://example.org/>see{right} b|{L1b}"},
            {7, 9, u"", "{center h1}Title|{L1b}\u2022\tone|"},
        },
        [](const std::string& reads, const std::string& expected) { EXPECT_TRUE(reads.starts_with(expected)) << reads; });
    const auto editor = this->make(structuredDocument());
    const std::int32_t length = editor->TextLength();
    editor->SetSelStart(5);
    editor->InsertText(u"\r\n");
    EXPECT_EQ(editor->TextLength(), length + 2);
    EXPECT_EQ(editor->SelStart(), 7);
    EXPECT_EQ(editor->Text().substr(0, 11), u"Title\r\n\r\na ");
}

REGISTER_TYPED_TEST_SUITE_P(EditorConformance, StructureReadsGiveLinksAndParagraphRecords, StructureReadsGiveQuotationsAndCode,
                            InsertedTextKeepsTheStructureWithItsText, ReplacedBreaksJoinParagraphsWithTheFirstOnesRecord,
                            RemovedParagraphsLeaveTheNextItsRecordAndInsertedBreaksSplit, PositionsCountEachBreakAsTwo, SelectionIsCutBackToTheEnd,
                            InsertingMovesLaterCharactersOn, AttributeReadsMapTheFormat,
                            EmptySelectionAndInsertedTextTakeTheInsertionPoint, PositionsCountUtf16Units,
                            ReadsFollowEverySelectionChangeAndInsertion, AttributeRunEndFindsTheNextAttributeChange,
                            ReadRunsEndsRunsWhereAFieldAskedForChanges, InsertedTextIsBodyText,
                            AppendTextGivesAnyPartOfTheText,
                            ScanInsertsTagsAroundMatchingRuns, TagsTakeTheFormatOfTheirInsertionPoint,
                            AbortClosesOpenRunsBehindTheLastCharacterExamined, SecondScanTagsTheTagsAgain,
                            ScanAppliesTheNewerKindsAndOptions, EscapeTakesTheFormatOfTheBracket,
                            AbortInNestedModeClosesInnermostFirst);

}  // namespace tagwright::testing
