// SPDX-License-Identifier: MIT
#include "scan/tag_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "model/rich_text.h"
#include "support/document_builder.h"
#include "support/naive_document.h"
#include "support/naive_extended_scan.h"
#include "support/random_document.h"
#include "support/rule_builder.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

bool matches(const TTextToFind& rule, const CharFormat& format) {
    if (rule.Kind == RuleKind::Format) return format.style() == rule.Style;
    if (rule.Kind == RuleKind::Size) return format.points() == rule.Size;
    if (rule.Kind == RuleKind::Color) return format.color() == rule.Color;
    return false;
}

struct Selection {
    std::int32_t start = 0;
    std::int32_t length = 0;
    bool operator==(const Selection&) const = default;
};

Selection selectionOf(const Editor& editor) { return {editor.SelStart(), editor.SelLength()}; }

struct NaiveScanResult {
    std::size_t scanPos = 0;
    std::u16string lastTag;
    Selection selection;
};

constexpr std::size_t kNeverAbort = std::numeric_limits<std::size_t>::max();

// The scan as one step per character, straight from its definition: no skipping, no editor.
// "Abort Scan" is chosen when the walk is about to examine position abortAt. The selection
// starts as `selection` and follows the definition's selection moves.
NaiveScanResult naiveScan(NaiveDocument& document, TTextsToFind& rules, std::size_t abortAt, Selection selection) {
    NaiveScanResult result;
    result.selection = selection;
    const auto select = [&](std::size_t p) {
        const std::size_t start = std::min(p, document.cells.size());
        result.selection = {static_cast<std::int32_t>(start), document.cells.size() > start ? 1 : 0};
    };
    const auto insertTag = [&](const std::string& prefix, const std::string& tagName) {
        result.lastTag = Utf8ToUtf16(prefix + tagName + "]");
        document.insert(result.scanPos, result.lastTag);
        result.scanPos += result.lastTag.size();
        select(result.scanPos);
    };
    for (TTextToFind& rule : rules) rule.IsOpen = false;
    while (result.scanPos < document.cells.size() && result.scanPos != abortAt) {
        select(result.scanPos);
        for (TTextToFind& rule : rules) {
            if (rule.IsOpen && !matches(rule, document.cells[result.scanPos].format)) {
                insertTag("[/", rule.TagName);
                rule.IsOpen = false;
            }
        }
        for (TTextToFind& rule : rules) {
            if (!rule.IsOpen && matches(rule, document.cells[result.scanPos].format)) {
                insertTag("[", rule.TagName);
                rule.IsOpen = true;
            }
        }
        ++result.scanPos;
    }
    for (TTextToFind& rule : rules) {
        if (rule.IsOpen) insertTag("[/", rule.TagName);
    }
    return result;
}

TTextsToFind randomRules(RandomDocuments& random) {
    const std::vector<std::string> tagNames{"", "b", "big", "\xC3\xA7", "\xF0\x9F\x98\x80"};
    TTextsToFind rules;
    for (int i = random.below(6); i > 0; --i) {
        const std::string& tag = random.pick(tagNames);
        switch (random.below(3)) {
        case 0:
            rules.push_back(formatRule(random.pick(RandomDocuments::styles()), tag));
            break;
        case 1:
            rules.push_back(sizeRule(random.pick(RandomDocuments::heights()) / 20, tag));
            break;
        default:
            rules.push_back(colorRule(random.pick(RandomDocuments::colors()), tag));
            break;
        }
        // A copy of the rule before it, maybe under another tag.
        if (random.below(6) == 0) {
            rules.push_back(rules.back());
            rules.back().TagName = random.pick(tagNames);
        }
    }
    return rules;
}

// Half the rounds are aborted at a random visited step: the scan visits only the first
// character of each run of equal attributes, and the reference is aborted where it was.
TEST(TagScanTest, MatchesTheCharacterByCharacterScan) {
    RandomDocuments random(20240611);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RichText document;
        NaiveDocument reference;
        TeeSink both(document, reference);
        random.fill(both, random.below(12));
        const TTextsToFind rules = randomRules(random);
        const int abortAtCall = random.below(2) == 0 ? 0 : 1 + random.below(4);
        const Selection before = selectionOf(document);

        ScanHarness harness(document, rules);
        std::size_t abortAt = kNeverAbort;
        int calls = 0;
        harness.scan.processPendingEvents = [&] {
            if (++calls != abortAtCall) return;
            harness.scanAborted = true;
            abortAt = static_cast<std::size_t>(harness.scanPos);
        };
        harness.scan.ScanAllText();
        TTextsToFind referenceRules = rules;
        const NaiveScanResult expected = naiveScan(reference, referenceRules, abortAt, before);

        ASSERT_EQ(Utf16ToUtf8(document.Text()), Utf16ToUtf8(reference.units()));
        for (std::size_t p = 0; p < reference.cells.size(); ++p) {
            ASSERT_EQ(document.formatAt(static_cast<std::int32_t>(p)), reference.cells[p].format) << "at " << p;
        }
        EXPECT_EQ(harness.scanPos, static_cast<std::int32_t>(expected.scanPos));
        EXPECT_EQ(harness.scan.lastTag(), expected.lastTag);
        EXPECT_EQ(selectionOf(document), expected.selection);
        for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(harness.rules[i].IsOpen, referenceRules[i].IsOpen) << "rule " << i;
    }
}

TEST(TagScanTest, PendingEventsAreProcessedOncePerVisitedStep) {
    struct Case {
        const char* name;
        RichText document;
        int expectedSteps;
    };
    const Case cases[] = {
        {"one run is one step", documentOf({{u"abc\ndef", format(fsBold)}}), 1},
        {"a change of family only is no step", documentOf({{u"ab", format()}, {u"cd", [] {
                                                                             CharFormat other = format();
                                                                             other.family = "Arial";
                                                                             return other;
                                                                         }()}}),
         1},
        {"every change is a step", documentOf({{u"ab", format()}, {u"c", format(fsBold)}, {u"de", format(0, 200)}}), 3},
        {"an empty document takes no step", RichText{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RichText document = c.document;
        ScanHarness harness(document, {formatRule(fsBold, "b")});
        int steps = 0;
        harness.scan.processPendingEvents = [&] { ++steps; };
        harness.scan.ScanAllText();
        EXPECT_EQ(steps, c.expectedSteps);
    }
}

TEST(TagScanTest, EachScanStartsAfresh) {
    RichText document = documentOf({{u"a", format()}, {u"b", format(fsBold)}});
    ScanHarness harness(document, {formatRule(fsBold, "b")});
    harness.scanAborted = true;  // "Abort Scan" chosen while no scan ran
    harness.scan.ScanAllText();
    EXPECT_EQ(document.Text(), u"a[b]b[/b]");
    EXPECT_EQ(harness.scan.lastTag(), u"[/b]");

    harness.rules.clear();
    harness.scan.ScanAllText();
    EXPECT_EQ(harness.scan.lastTag(), u"") << "a scan that inserts nothing leaves nothing for the clipboard";
}

// Guards against an end test of equality alone, which never ends a walk that has passed the end.
TEST(TagScanTest, WalkEndsWhenTheTextShrinksBeneathIt) {
    RichText document = documentOf({{u"a", format(fsBold)}, {u"b", format()}, {u"c", format(fsBold)}, {u"d", format()}});
    ScanHarness harness(document, {formatRule(fsBold, "b")});
    int steps = 0;
    harness.scan.processPendingEvents = [&] {
        if (++steps == 2) {  // the user replaces all text mid-walk, the bold run open
            document.SetSelStart(0);
            document.SetSelLength(document.TextLength());
            document.InsertText(u"x");
        }
    };
    harness.scan.ScanAllText();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(document.Text(), u"x[/b]");
}

// Rules of every kind with random options; templates as a rules file would hold them.
TTextsToFind randomExtendedRules(RandomDocuments& random) {
    const RulesLine where{"random.ini", 1};
    TTextsToFind rules;
    rules.options = {.nested = random.below(2) == 0,
                     .closeByName = random.below(2) == 0,
                     .trim = random.below(2) == 0,
                     .escape = random.pick(std::vector<std::string>{"", "", "[noparse][[/noparse]", "&#91;"})};
    for (int i = random.below(6); i > 0; --i) {
        TTextToFind rule;
        switch (random.below(4)) {
        case 0:
            rule.Kind = RuleKind::Style;
            rule.Style = static_cast<TFontStyles>(1 + random.below(7));
            rule.TagName = random.pick(std::vector<std::string>{"b", "i=1", "u x"});
            break;
        case 1:
            rule.Kind = RuleKind::AnyColor;
            for (const TColor color : RandomDocuments::colors()) {
                if (random.below(2) == 0) rule.ExcludedColors.push_back(color);
            }
            rule.TagName = random.pick(std::vector<std::string>{"color={color}", "colored"});
            rule.Template = TagTemplate::parseColor(rule.TagName, where);
            break;
        case 2:
            rule.Kind = RuleKind::AnySize;
            rule.BodySize = random.below(2) == 0;
            rule.Size = random.pick(std::vector<std::int32_t>{8, 10, 14});
            rule.TagName = random.pick(std::vector<std::string>{"size={pt}", "size={html}", "{percent:50-150} {css}", "big"});
            rule.Template = TagTemplate::parseSize(rule.TagName, where);
            break;
        default:
            rule = random.below(2) == 0 ? formatRule(random.pick(RandomDocuments::styles()), "f")
                                        : colorRule(random.pick(RandomDocuments::colors()), "c");
            break;
        }
        rules.push_back(rule);
    }
    return rules;
}

// Runs of letters, blanks, breaks and brackets in the palette's formats.
void fillWithBlanksAndBrackets(RandomDocuments& random, RunSink& sink) {
    const std::vector<std::u16string> pieces{u"a", u"bc", u" ", u"\t", u"\u00A0", u"[", u"x]", u"d e", u"\U0001F600"};
    for (int i = random.below(14); i > 0; --i) {
        const CharFormat pieceFormat = random.format();
        if (random.below(6) == 0) {
            sink.paragraphBreak(pieceFormat);
        } else {
            sink.text(random.pick(pieces), pieceFormat);
        }
    }
}

TEST(TagScanTest, NewerKindsAndOptionsMatchTheCharacterByCharacterReference) {
    RandomDocuments random(20261215);
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RichText document;
        NaiveDocument reference;
        TeeSink both(document, reference);
        fillWithBlanksAndBrackets(random, both);
        const TTextsToFind rules = randomExtendedRules(random);
        ScanHarness harness(document, rules);
        harness.scan.ScanAllText();
        const NaiveExtendedScan expected = naiveExtendedScan(reference.cells, rules);
        ASSERT_EQ(Utf16ToUtf8(document.Text()), Utf16ToUtf8(expected.text));
        EXPECT_EQ(harness.scanPos, document.TextLength());
        EXPECT_EQ(harness.scan.lastTag(), expected.lastTag);
    }
}

}  // namespace
}  // namespace tagwright::testing
