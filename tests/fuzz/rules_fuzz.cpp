// SPDX-License-Identifier: MIT
// Rules text on any bytes: ParseRules either gives the table a naive reading of the memo's
// lines gives, or fails with the exact conversion message, keeping the rules before the
// failing group and that group's record (kind set, value 0, empty tag). Groups of the newer
// kinds are checked by rules_test; here they may only end the reading with an ERulesError
// naming a line of their group, which keeps the classic rules read before it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "fuzz_check.h"
#include "model/memo.h"
#include "rules/color_notation.h"
#include "rules/rules.h"

namespace {

struct Expected {
    tagwright::TTextsToFind table;
    std::string error;  // empty when the reading succeeds
};

// Group g is lines 3g..3g+2, for g = 0 .. Count() / 3 inclusive, read up to group `end`;
// unknown kind lines add nothing.
Expected NaiveParse(const tagwright::Memo& memo, std::size_t end) {
    Expected expected;
    const std::size_t count = memo.Count();
    for (std::size_t g = 0; g <= count / 3 && g < end; ++g) {
        const std::string kind = memo.Strings(3 * g);
        if (kind != "#Color" && kind != "#Format" && kind != "#Size") continue;
        tagwright::TTextToFind rule;
        rule.Kind = *tagwright::kRuleKindNames.named(kind);
        const std::string value = memo.Strings(3 * g + 1);
        try {
            if (kind == "#Color") rule.Color = tagwright::StringToColor(value);
            if (kind == "#Size") rule.Size = tagwright::StrToInt(value);
        } catch (const tagwright::EConvertError& error) {
            expected.table.push_back(rule);
            expected.error = error.what();
            return expected;
        }
        if (kind == "#Format") rule.Style = value == "Bold" ? tagwright::fsBold : value == "Italic" ? tagwright::fsItalic : 0;
        rule.TagName = memo.Strings(3 * g + 2);
        expected.table.push_back(rule);
    }
    return expected;
}

bool IsClassicKind(tagwright::RuleKind kind) {
    return kind == tagwright::RuleKind::Color || kind == tagwright::RuleKind::Format || kind == tagwright::RuleKind::Size;
}

// A kind line of a group of the newer kinds, #Option among them.
bool IsExtensionKindLine(const std::string& line) {
    const std::optional<tagwright::RuleKind> kind = tagwright::kRuleKindNames.named(line);
    return line == "#Option" || (kind && !IsClassicKind(*kind));
}

bool SameRule(const tagwright::TTextToFind& actual, const tagwright::TTextToFind& expected, const std::string& value) {
    // The style of a "#Format" value other than "Bold" or "Italic" is the implementation's.
    const bool styleFree = actual.Kind == tagwright::RuleKind::Format && value != "Bold" && value != "Italic";
    return actual.IsOpen == expected.IsOpen && actual.Kind == expected.Kind && actual.TagName == expected.TagName &&
           (styleFree || actual.Style == expected.Style) && actual.Color == expected.Color && actual.Size == expected.Size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tagwright::Memo memo;
    memo.LoadFromBytes(bytes);
    for (std::size_t i = 0; i < memo.Count(); ++i) {
        const std::string line = memo.Strings(i);
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(line.find('\0') == std::string::npos);
    }
    FUZZ_CHECK(memo.Strings(memo.Count()).empty());

    tagwright::TTextsToFind table;
    std::string error;
    std::size_t endGroup = SIZE_MAX;
    try {
        tagwright::ParseRules(memo, table);
    } catch (const tagwright::EConvertError& failure) {
        error = failure.what();
    } catch (const tagwright::ERulesError& failure) {
        const std::string_view message = failure.what();
        const std::string_view prefix = "Format.ini line ";
        FUZZ_CHECK(message.substr(0, prefix.size()) == prefix);
        const std::size_t line = std::stoul(std::string(message.substr(prefix.size())));
        FUZZ_CHECK(line >= 1);
        endGroup = (line - 1) / 3;
        FUZZ_CHECK(IsExtensionKindLine(memo.Strings(3 * endGroup)));
    }
    std::erase_if(table, [](const tagwright::TTextToFind& rule) { return !IsClassicKind(rule.Kind); });
    const Expected expected = NaiveParse(memo, endGroup);
    FUZZ_CHECK(error == expected.error);
    FUZZ_CHECK(table.size() == expected.table.size());
    std::size_t rule = 0;
    for (std::size_t g = 0; g <= memo.Count() / 3 && rule < table.size(); ++g) {
        if (memo.Strings(3 * g) != tagwright::kRuleKindNames.name(table[rule].Kind)) continue;
        FUZZ_CHECK(SameRule(table[rule], expected.table[rule], memo.Strings(3 * g + 1)));
        ++rule;
    }
    FUZZ_CHECK(rule == table.size());
    return 0;
}
