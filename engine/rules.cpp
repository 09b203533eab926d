#include "rules.h"

#include <string_view>

#include "color_notation.h"
#include "memo.h"

namespace tagwright {
namespace {

constexpr std::string_view kColorKind = "#Color";
constexpr std::string_view kFormatKind = "#Format";
constexpr std::string_view kSizeKind = "#Size";

TFontStyles FormatStyle(std::string_view value) {
    if (value == "Bold") {
        return fsBold;
    }
    if (value == "Italic") {
        return fsItalic;
    }
    return kUnknownFormatStyle;
}

}  // namespace

void LoadRules(Memo& memo, TTextsToFind& table, const std::string& path) {
    memo.LoadFromFile(path);
    ParseRules(memo, table);
}

// Group g is always lines 3g..3g+2: the reader never searches for the next kind line, so a
// missing or extra line shifts every later group. Lines past the end read as empty, and one
// group more than the complete ones is read, so a final incomplete group still counts.
// The record is appended and its Kind set before the value converts, and the tag line is read
// last: a failed conversion leaves that record in the table with value 0 and no tag.
void ParseRules(const Memo& memo, TTextsToFind& table) {
    const std::size_t lineCount = memo.Count();
    for (std::size_t group = 0; group <= lineCount / 3; ++group) {
        const std::size_t kindLine = 3 * group;
        const std::string kind = memo.Strings(kindLine);
        if (kind != kColorKind && kind != kFormatKind && kind != kSizeKind) {
            continue;
        }
        TTextToFind& rule = table.emplace_back();
        rule.Kind = kind;
        const std::string value = memo.Strings(kindLine + 1);
        if (kind == kColorKind) {
            rule.Color = StringToColor(value);
        } else if (kind == kFormatKind) {
            rule.Style = FormatStyle(value);
        } else {
            rule.Size = StrToInt(value);
        }
        rule.TagName = memo.Strings(kindLine + 2);
    }
}

}  // namespace tagwright
