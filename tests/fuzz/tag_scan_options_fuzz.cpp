// SPDX-License-Identifier: MIT
// The scan with the newer rule kinds and options on a random document and rule table, against
// the character-by-character reference: the tagged text and the last tag are exactly what it
// gives, and ScanPos ends at the end of the text. The reference builds every tag from the
// rules' definitions, so nested output that crossed or left a tag open would differ from it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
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
#include "support/naive_document.h"
#include "support/naive_extended_scan.h"
#include "text/text_codec.h"

namespace {

using tagwright::CharFormat;

// Small value pools, so that rules and characters meet often.
constexpr std::int32_t kHeights[] = {160, 200, 210, 280, 480};
constexpr tagwright::TColor kColors[] = {tagwright::clWindowText, 0x000000, 0x0000FF, 0x00FF00};
constexpr const char* kColorTemplates[] = {"color={color}", "c", "{color} {color}"};
constexpr const char* kSizeTemplates[] = {"size={pt}", "{px:8-20}", "size={percent:50-150}", "{html}", "font size={css}", "big"};
constexpr const char* kTagNames[] = {"b", "i=1", "u x", ""};
constexpr const char* kEscapes[] = {"", "[noparse][[/noparse]", "&#91;"};
constexpr const char16_t* kPieces[] = {u"a", u"bc", u" ", u"\t", u"\u00A0", u"[", u"x]", u"\U0001F600"};

CharFormat RandomFormat(FuzzInput& input) { return FormatFromInput(input, kHeights, kColors); }

tagwright::TTextsToFind RandomRules(FuzzInput& input) {
    const tagwright::RulesLine where{"fuzz.ini", 1};
    tagwright::TTextsToFind rules;
    const std::uint8_t options = input.byte();
    rules.options = {.nested = (options & 1) != 0, .closeByName = (options & 2) != 0, .trim = (options & 4) != 0,
                     .escape = input.pick(kEscapes)};
    for (int count = input.byte() % 6; count > 0; --count) {
        tagwright::TTextToFind rule;
        switch (input.byte() % 5) {
        case 0:
            rule.Kind = tagwright::RuleKind::Style;
            rule.Style = static_cast<tagwright::TFontStyles>(1 + input.byte() % 15);
            rule.TagName = input.pick(kTagNames);
            break;
        case 1:
            rule.Kind = tagwright::RuleKind::AnyColor;
            for (const tagwright::TColor color : kColors) {
                if (input.byte() & 1) rule.ExcludedColors.push_back(color);
            }
            rule.TagName = input.pick(kColorTemplates);
            rule.Template = tagwright::TagTemplate::parseColor(rule.TagName, where);
            break;
        case 2:
            rule.Kind = tagwright::RuleKind::AnySize;
            rule.BodySize = input.byte() & 1;
            rule.Size = input.pick(kHeights) / 20;
            rule.TagName = input.pick(kSizeTemplates);
            rule.Template = tagwright::TagTemplate::parseSize(rule.TagName, where);
            break;
        case 3:
            rule.Kind = tagwright::RuleKind::Format;
            rule.Style = input.byte() % 16;
            rule.TagName = input.pick(kTagNames);
            break;
        default:
            rule.Kind = tagwright::RuleKind::Color;
            rule.Color = input.pick(kColors);
            rule.TagName = input.pick(kTagNames);
            break;
        }
        rules.push_back(rule);
    }
    return rules;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    tagwright::TTextsToFind rules = RandomRules(input);
    tagwright::RichText document;
    tagwright::testing::NaiveDocument reference;
    tagwright::testing::TeeSink both(document, reference);
    while (!input.empty()) {
        const std::uint8_t op = input.byte();
        const CharFormat format = RandomFormat(input);
        if (op % 8 == 0) {
            both.paragraphBreak(format);
        } else {
            both.text(kPieces[op % std::size(kPieces)], format);
        }
    }

    tagwright::Memo memo1;
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    tagwright::TagScan scan(document, rules, memo1, scanPos, scanAborted);
    scan.ScanAllText();

    const tagwright::testing::NaiveExtendedScan expected = tagwright::testing::naiveExtendedScan(reference.cells, rules);
    if (document.Text() != expected.text) {
        std::fprintf(stderr, "scanned:  %s\nexpected: %s\n", tagwright::Utf16ToUtf8(document.Text()).c_str(),
                     tagwright::Utf16ToUtf8(expected.text).c_str());
    }
    FUZZ_CHECK(document.Text() == expected.text);
    FUZZ_CHECK(scanPos == document.TextLength());
    FUZZ_CHECK(scan.lastTag() == expected.lastTag);
    return 0;
}
