// SPDX-License-Identifier: MIT
// The scan on a random document and rule table, against a naive walk over the original
// characters: the tagged text, ScanPos and the last tag are exactly what the naive walk gives
// (also when the scan is aborted part-way); removing the tags gives back the original text and formats;
// each rule's tags alternate open/close and are balanced at the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_format.h"
#include "fuzz_input.h"
#include "model/char_format.h"
#include "model/memo.h"
#include "model/rich_text.h"
#include "rules/rules.h"
#include "scan/tag_scan.h"
#include "text/text_codec.h"

namespace {

using tagwright::CharFormat;

struct Character {
    char16_t unit;
    CharFormat format;
};

// Small value pools, so that rules and characters meet often. 210 twips is 10.5 points.
constexpr std::int32_t kHeights[] = {160, 200, 210, 239, 280};
constexpr std::int32_t kSizes[] = {8, 10, 11, 14};
constexpr tagwright::TColor kColors[] = {tagwright::clWindowText, 0x000000, 0x0000FF, 0x00FF00};
constexpr tagwright::RuleKind kKinds[] = {tagwright::RuleKind::Format, tagwright::RuleKind::Size, tagwright::RuleKind::Color};
// Document text never holds '[' or ']', so every bracket of the result belongs to a tag.
constexpr char16_t kLetters[] = {u'a', u'b', u' ', u'\u00E9', u'/'};

CharFormat RandomFormat(FuzzInput& input) { return FormatFromInput(input, kHeights, kColors); }

tagwright::TTextsToFind RandomRules(FuzzInput& input) {
    tagwright::TTextsToFind rules(input.byte() % 5);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        auto& rule = rules[i];
        rule.Kind = input.pick(kKinds);
        rule.Style = input.byte() % 16;
        rule.Size = input.pick(kSizes);
        rule.Color = input.pick(kColors);
        // Distinct letters keep every rule's tags apart; only rule 0 may have an empty tag.
        const std::size_t length = input.byte() % 3 + (i == 0 ? 0 : 1);
        rule.TagName = std::string(length, static_cast<char>('p' + i));
        rule.IsOpen = input.byte() & 1;  // the scan must clear it
    }
    return rules;
}

std::vector<Character> RandomDocument(FuzzInput& input, tagwright::RichText& document) {
    std::vector<Character> characters;
    while (!input.empty()) {
        const std::uint8_t op = input.byte();
        const CharFormat format = RandomFormat(input);
        if (op % 8 == 0) {
            document.paragraphBreak(format);
            characters.push_back({u'\r', format});
            characters.push_back({u'\n', format});
            continue;
        }
        std::u16string run;
        if (op % 8 == 1) {
            run = u"\U0001F600";
        } else {
            for (int i = 0; i < op % 5 + 1; ++i) run.push_back(input.pick(kLetters));
        }
        document.text(run, format);
        for (const char16_t unit : run) characters.push_back({unit, format});
    }
    return characters;
}

bool Matches(const tagwright::TTextToFind& rule, const CharFormat& format) {
    if (rule.Kind == tagwright::RuleKind::Format) return format.style() == rule.Style;
    if (rule.Kind == tagwright::RuleKind::Size) return format.points() == rule.Size;
    if (rule.Kind == tagwright::RuleKind::Color) return format.color() == rule.Color;
    return false;
}

std::u16string Tag(const std::string& prefix, const std::string& name) {
    return tagwright::Utf8ToUtf16(prefix + name + "]");
}

struct NaiveResult {
    std::u16string text;
    std::int32_t scanPos = 0;
    std::u16string lastTag;
};

bool SameAttributes(const CharFormat& a, const CharFormat& b) {
    return a.style() == b.style() && a.points() == b.points() && a.color() == b.color();
}

// The walk, with the window's events processed before each step. A step examines one
// character; the characters after it with the same style, size and color need no step of
// their own (they cannot open or close a run), so the events are processed once per run of
// equal attributes. Pending events that abort at call `abortAtCall` (0: never) end the walk
// there: the open runs are closed behind the characters walked and the rest stays untouched.
NaiveResult NaiveScan(const std::vector<Character>& characters, const tagwright::TTextsToFind& rules,
                      std::size_t abortAtCall) {
    NaiveResult result;
    std::vector<bool> open(rules.size(), false);
    auto insert = [&](const std::u16string& tag) {
        result.text += tag;
        result.lastTag = tag;
    };
    std::size_t p = 0;
    for (std::size_t calls = 1; p < characters.size(); ++calls) {
        if (calls == abortAtCall) break;
        for (std::size_t r = 0; r < rules.size(); ++r) {
            if (open[r] && !Matches(rules[r], characters[p].format)) insert(Tag("[/", rules[r].TagName)), open[r] = false;
        }
        for (std::size_t r = 0; r < rules.size(); ++r) {
            if (!open[r] && Matches(rules[r], characters[p].format)) insert(Tag("[", rules[r].TagName)), open[r] = true;
        }
        const std::size_t runStart = p;
        do {
            result.text.push_back(characters[p++].unit);
        } while (p < characters.size() && SameAttributes(characters[p].format, characters[runStart].format));
    }
    for (std::size_t r = 0; r < rules.size(); ++r) {
        if (open[r]) insert(Tag("[/", rules[r].TagName));
    }
    result.scanPos = static_cast<std::int32_t>(result.text.size());
    for (; p < characters.size(); ++p) result.text.push_back(characters[p].unit);
    return result;
}

// Strips the tags of the scanned document: what is left must be the original, character for
// character and format for format; each rule's tags must alternate, opening first, and end closed.
void CheckTagsRemovable(const tagwright::RichText& scanned, const std::vector<Character>& characters,
                        const tagwright::TTextsToFind& rules) {
    const std::u16string text = scanned.Text();
    std::map<std::u16string, bool> open;
    for (const auto& rule : rules) open[tagwright::Utf8ToUtf16(rule.TagName)] = false;
    std::size_t original = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'[') {
            const std::size_t end = text.find(u']', i);
            FUZZ_CHECK(end != std::u16string::npos);
            const bool closing = i + 1 < end && text[i + 1] == u'/';
            const std::u16string name = text.substr(i + (closing ? 2 : 1), end - i - (closing ? 2 : 1));
            FUZZ_CHECK(open.count(name) == 1);
            FUZZ_CHECK(open[name] == closing);
            open[name] = !closing;
            i = end;
            continue;
        }
        FUZZ_CHECK(original < characters.size());
        FUZZ_CHECK(text[i] == characters[original].unit);
        FUZZ_CHECK(scanned.formatAt(static_cast<std::int32_t>(i)) == characters[original].format);
        ++original;
    }
    FUZZ_CHECK(original == characters.size());
    for (const auto& [name, isOpen] : open) FUZZ_CHECK(!isOpen);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    tagwright::TTextsToFind rules = RandomRules(input);
    const std::size_t abortAtCall = input.byte() % 16;  // 0: never abort
    tagwright::RichText document;
    const std::vector<Character> characters = RandomDocument(input, document);

    tagwright::Memo memo1;
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    tagwright::TagScan scan(document, rules, memo1, scanPos, scanAborted);
    std::size_t calls = 0;
    scan.processPendingEvents = [&] {
        if (++calls == abortAtCall) scanAborted = true;
    };
    scan.ScanAllText();

    CheckTagsRemovable(document, characters, rules);
    FUZZ_CHECK(static_cast<std::size_t>(document.TextLength()) == document.Text().size());
    // What an empty document yields is the scan's own choice; the invariants above still hold.
    if (characters.empty()) return 0;
    const NaiveResult expected = NaiveScan(characters, rules, abortAtCall);
    if (document.Text() != expected.text) {
        std::fprintf(stderr, "scanned:  %s\nexpected: %s\n", tagwright::Utf16ToUtf8(document.Text()).c_str(),
                     tagwright::Utf16ToUtf8(expected.text).c_str());
    }
    FUZZ_CHECK(document.Text() == expected.text);
    FUZZ_CHECK(scanPos == expected.scanPos);
    FUZZ_CHECK(scan.lastTag() == expected.lastTag);
    return 0;
}
