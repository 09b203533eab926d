// SPDX-License-Identifier: MIT
#include "rules/rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>

#include "errors.h"
#include "model/memo.h"
#include "model/paragraph_format_names.h"
#include "rules/color_notation.h"
#include "rules/item_list.h"
#include "text/ascii_case.h"

namespace tagwright {
namespace {

constexpr std::string_view kOptionKind = "#Option";

TFontStyles FormatStyle(std::string_view value) {
    if (value == "Bold") {
        return fsBold;
    }
    if (value == "Italic") {
        return fsItalic;
    }
    return kUnknownFormatStyle;
}

[[noreturn]] void Fail(const RulesLine& where, const std::string& what) {
    throw ERulesError(std::string(where.fileName), where.number, what);
}

TFontStyles ContainedStyles(std::string_view value, const RulesLine& where) {
    struct NamedStyle {
        std::string_view name;
        TFontStyles style;
    };
    static constexpr std::array<NamedStyle, 4> kStyles{
        {{"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}, {"Strikeout", fsStrikeOut}}};
    TFontStyles styles = 0;
    ForEachItem(value, '+', [&](std::string_view name) {
        const auto known = std::find_if(kStyles.begin(), kStyles.end(), [&](const NamedStyle& s) { return s.name == name; });
        if (known == kStyles.end()) Fail(where, "unknown style '" + std::string(name) + "' (Bold, Italic, Underline, Strikeout)");
        styles |= known->style;
    });
    return styles;
}

std::vector<TColor> ColorList(std::string_view value, const RulesLine& where) {
    std::vector<TColor> colors;
    if (value.empty()) return colors;
    ForEachItem(value, ',', [&](std::string_view item) {
        try {
            colors.push_back(StringToColor(item));
        } catch (const EConvertError& error) {
            Fail(where, error.what());
        }
    });
    return colors;
}

// Digits only, for a whole number above 0 that fits; none otherwise.
std::optional<std::int64_t> WholeNumberAbove0(std::string_view digits) {
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    std::int64_t number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc{} || number < 1) return {};
    return number;
}

// Whole points as a document can have them.
std::optional<std::int32_t> Points(std::string_view value) {
    const std::optional<std::int64_t> points = WholeNumberAbove0(value);
    if (!points || *points > 1638) return {};
    return static_cast<std::int32_t>(*points);
}

// "b,quote,*": the names a forum reads as tags, in lowercase.
std::vector<std::string> MarkupNames(std::string_view value, const RulesLine& where) {
    std::vector<std::string> names;
    ForEachItem(value, ',', [&](std::string_view item) {
        const bool star = item.size() == 1 && IsMarkupMark(item[0]);
        const bool word = !item.empty() && std::all_of(item.begin(), item.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
        if (!star && !word) {
            Fail(where, "bad tag name '" + std::string(item) + "' for Markup (names of letters, digits, - and _, or one of * @ + #, separated by commas)");
        }
        std::string name(item);
        std::transform(name.begin(), name.end(), name.begin(), LowerAscii<char>);
        names.push_back(std::move(name));
    });
    return names;
}

// "60000 characters", "65535 bytes" or "60000 html-characters".
PostLimit ParsePostLimit(std::string_view value, const RulesLine& where) {
    struct NamedUnit {
        std::string_view name;
        PostUnit unit;
    };
    static constexpr std::array<NamedUnit, 3> kUnits{
        {{"characters", PostUnit::Characters}, {"bytes", PostUnit::Bytes}, {"html-characters", PostUnit::HtmlCharacters}}};
    const std::size_t space = value.find(' ');
    const std::string_view count = value.substr(0, space);
    const std::string_view unitName = space == std::string_view::npos ? std::string_view() : value.substr(space + 1);
    const auto unit = std::find_if(kUnits.begin(), kUnits.end(), [&](const NamedUnit& u) { return u.name == unitName; });
    const std::optional<std::int64_t> number = WholeNumberAbove0(count);
    if (!number || unit == kUnits.end()) {
        Fail(where, "bad post limit '" + std::string(value) + "' (a whole number above 0, a space, then characters, bytes or html-characters)");
    }
    return {*number, unit->unit};
}

// A whole number above 0: the most tags of one name a post may hold.
std::int64_t ParseTagLimit(std::string_view value, const RulesLine& where) {
    const std::optional<std::int64_t> number = WholeNumberAbove0(value);
    if (!number) Fail(where, "bad tag limit '" + std::string(value) + "' (a whole number above 0)");
    return *number;
}

// "bold,size", "size" and the like: what a forum's heading draws itself.
HeadingShows ParseHeadingShows(std::string_view value, const RulesLine& where) {
    HeadingShows shows{false, false};
    if (value.empty()) return shows;
    ForEachItem(value, ',', [&](std::string_view item) {
        if (item == "bold") {
            shows.bold = true;
        } else if (item == "size") {
            shows.size = true;
        } else {
            Fail(where, "unknown value '" + std::string(item) + "' for HeadingShows (bold, size, separated by commas)");
        }
    });
    return shows;
}

// One "#Option" group: the option named by `name` takes `value`.
void SetOption(RuleOptions& options, std::string_view name, std::string_view value, const RulesLine& nameLine,
               const RulesLine& valueLine) {
    const auto choose = [&](bool& option, std::string_view on, std::string_view off) {
        if (value != on && value != off) {
            Fail(valueLine, "unknown value '" + std::string(value) + "' for " + std::string(name) + " (" + std::string(on) +
                                ", " + std::string(off) + ")");
        }
        option = value == on;
    };
    if (name == "Nesting") {
        choose(options.nested, "nested", "crossing");
    } else if (name == "Closing") {
        choose(options.closeByName, "name", "whole");
    } else if (name == "Whitespace") {
        choose(options.trim, "trim", "keep");
    } else if (name == "Escape") {
        options.escape = value;
    } else if (name == "Markup") {
        options.markup = MarkupNames(value, valueLine);
    } else if (name == "PostLimit") {
        options.postLimit = ParsePostLimit(value, valueLine);
    } else if (name == "TagLimit") {
        options.tagLimit = ParseTagLimit(value, valueLine);
    } else if (name == "CellSeparator") {
        options.cellSeparator = value;
    } else if (name == "FontNames") {
        choose(options.asciiFontNames, "ascii", "any");
    } else if (name == "HeadingShows") {
        options.headingShows = ParseHeadingShows(value, valueLine);
    } else if (name == "LinkStyle") {
        choose(options.forumLinkStyle, "forum", "document");
    } else if (name == "PostBackground") {
        options.postBackgrounds = ColorList(value, valueLine);
    } else if (name == "BlankLines") {
        choose(options.blankLinesBySpacing, "spacing", "keep");
    } else {
        Fail(nameLine, "unknown option '" + std::string(name) +
                           "' (Nesting, Closing, Whitespace, Escape, Markup, PostLimit, TagLimit, CellSeparator, FontNames, "
                           "HeadingShows, LinkStyle, PostBackground, BlankLines)");
    }
}

bool IsClassicKind(RuleKind kind) {
    return kind == RuleKind::Color || kind == RuleKind::Format || kind == RuleKind::Size;
}

[[noreturn]] void FailUnknownValue(const RulesLine& where, std::string_view what, const std::string& value, const std::string& known) {
    Fail(where, "unknown " + std::string(what) + " '" + value + "' (" + known + ")");
}

template <typename Enum, std::size_t N>
Enum ValueNamed(const NameTable<Enum, N>& names, std::string_view what, const std::string& value, const RulesLine& where) {
    if (const std::optional<Enum> named = names.named(value)) return *named;
    FailUnknownValue(where, what, value, names.listed());
}

std::int32_t HeadingLevel(const std::string& value, const RulesLine& where) {
    std::string levels;
    for (std::int32_t level = 1; level <= kHeadingLevels; ++level) {
        if (value == std::to_string(level)) return level;
        levels += (levels.empty() ? "" : ", ") + std::to_string(level);
    }
    FailUnknownValue(where, "heading level", value, levels);
}

// "bullet", or the name of a number style.
ListStyle ListStyleNamed(const std::string& value, const RulesLine& where) {
    const std::string_view bullet = kListKindNames.name(ListKind::Bullet);
    if (value == bullet) return {};
    if (const std::optional<NumberStyle> numbers = kNumberStyleNames.named(value)) return {ListKind::Number, *numbers};
    FailUnknownValue(where, "list style", value, std::string(bullet) + ", " + kNumberStyleNames.listed());
}

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// "Calibri, Courier New": the families, trimmed; empty items name none.
std::vector<std::string> FamilyList(std::string_view value) {
    std::vector<std::string> families;
    ForEachItem(value, ',', [&](std::string_view item) {
        std::string family = Trimmed(item);
        if (!family.empty()) families.push_back(std::move(family));
    });
    return families;
}

// A structure group: its value read into the field of its kind, its tag line made a template
// where the kind has a field.
TTextToFind StructureRule(RuleKind kind, const std::string& value, const std::string& tag, const RulesLine& valueLine,
                          const RulesLine& tagLine) {
    TTextToFind rule{.Kind = kind, .TagName = tag};
    switch (kind) {
    case RuleKind::Link: rule.Link = ValueNamed(kLinkTargetNames, "link value", value, valueLine); break;
    case RuleKind::Align: rule.Align = ValueNamed(kAlignmentNames, "alignment", value, valueLine); break;
    case RuleKind::Heading: rule.Level = HeadingLevel(value, valueLine); break;
    case RuleKind::List: rule.List = ListStyleNamed(value, valueLine); break;
    case RuleKind::ListItem: rule.Item = ValueNamed(kItemFormNames, "list item form", value, valueLine); break;
    case RuleKind::Table: rule.Part = ValueNamed(kTablePartNames, "table part", value, valueLine); break;
    case RuleKind::Quote: rule.Naming = ValueNamed(kQuoteNamingNames, "quote value", value, valueLine); break;
    case RuleKind::Code: rule.Naming = ValueNamed(kCodeNamingNames, "code value", value, valueLine); break;
    case RuleKind::Font: rule.Families = FamilyList(value); break;
    case RuleKind::FontMap:
        if (value.empty()) Fail(valueLine, "#FontMap needs the family it maps");
        rule.Family = Trimmed(value);
        break;
    default: break;
    }
    if (tag.empty()) Fail(tagLine, std::string(kRuleKindNames.name(kind)) + " needs a tag line");
    if (kind == RuleKind::Link) {
        rule.Template = rule.Link == LinkTarget::Email ? TagTemplate::parseFields(tag, "email", {"address", "query", "attributes"}, tagLine)
                                                       : TagTemplate::parseField(tag, "url", tagLine);
    }
    if (kind == RuleKind::Font) rule.Template = TagTemplate::parseField(tag, "font", tagLine);
    if ((kind == RuleKind::Quote || kind == RuleKind::Code) && rule.Naming == BlockNaming::Named) {
        rule.Template = TagTemplate::parseField(tag, kind == RuleKind::Quote ? "author" : "language", tagLine);
    }
    return rule;
}

// The value and tag lines of the group whose kind line is `kindLine`, with their places.
struct GroupLines {
    std::string value;
    std::string tag;
    RulesLine valueLine;
    RulesLine tagLine;
};

GroupLines ReadGroup(const Memo& memo, std::size_t kindLine, std::string_view fileName) {
    return {memo.Strings(kindLine + 1), memo.Strings(kindLine + 2), {fileName, kindLine + 2}, {fileName, kindLine + 3}};
}

// A group of the newer kinds: checked whole before its record goes into the table, so that a
// fault adds nothing (a half-read #Style record would match every character).
void ParseExtension(RuleKind kind, const GroupLines& group, TTextsToFind& table) {
    const auto& [value, tag, valueLine, tagLine] = group;
    if (IsStructureKind(kind)) {
        table.push_back(StructureRule(kind, value, tag, valueLine, tagLine));
        return;
    }
    TTextToFind rule{.Kind = kind, .TagName = tag};
    if (kind == RuleKind::Style) {
        rule.Style = ContainedStyles(value, valueLine);
    } else if (kind == RuleKind::AnyColor || kind == RuleKind::AnyBackground) {
        rule.ExcludedColors = ColorList(value, valueLine);
        rule.Template = TagTemplate::parseColor(tag, tagLine);
    } else {
        if (value == "body") {
            rule.BodySize = true;
        } else if (const std::optional<std::int32_t> points = Points(value)) {
            rule.Size = *points;
        } else {
            Fail(valueLine, "'" + value + "' is not a size (a whole number of points, or body)");
        }
        rule.Template = TagTemplate::parseSize(tag, tagLine);
    }
    table.push_back(std::move(rule));
}

}  // namespace

void LoadRules(Memo& memo, TTextsToFind& table, const std::string& path) {
    memo.LoadFromFile(path);
    ParseRules(memo, table, std::filesystem::path(path).filename().string());
}

// Group g is always lines 3g..3g+2: the reader never searches for the next kind line, so a
// missing or extra line shifts every later group. Lines past the end read as empty, and one
// group more than the complete ones is read, so a final incomplete group still counts.
// The record is appended and its Kind set before the value converts, and the tag line is read
// last: a failed conversion leaves that record in the table with value 0 and no tag.
void ParseRules(const Memo& memo, TTextsToFind& table, const std::string& fileName) {
    const std::size_t lineCount = memo.Count();
    for (std::size_t group = 0; group <= lineCount / 3; ++group) {
        const std::size_t kindLine = 3 * group;
        const std::string kindText = memo.Strings(kindLine);
        if (kindText == kOptionKind) {
            const GroupLines option = ReadGroup(memo, kindLine, fileName);
            SetOption(table.options, option.value, option.tag, option.valueLine, option.tagLine);
            continue;
        }
        const std::optional<RuleKind> kind = kRuleKindNames.named(kindText);
        if (!kind) {
            continue;
        }
        if (!IsClassicKind(*kind)) {
            ParseExtension(*kind, ReadGroup(memo, kindLine, fileName), table);
            continue;
        }
        TTextToFind& rule = table.emplace_back();
        rule.Kind = *kind;
        const std::string value = memo.Strings(kindLine + 1);
        if (*kind == RuleKind::Color) {
            rule.Color = StringToColor(value);
        } else if (*kind == RuleKind::Format) {
            rule.Style = FormatStyle(value);
        } else {
            rule.Size = StrToInt(value);
        }
        rule.TagName = memo.Strings(kindLine + 2);
    }
}

bool UsesExtensions(const TTextsToFind& table) {
    return table.options != RuleOptions{} ||
           std::any_of(table.begin(), table.end(), [](const TTextToFind& rule) { return !IsClassicKind(rule.Kind); });
}

bool IsStructureKind(RuleKind kind) {
    switch (kind) {
    case RuleKind::Link:
    case RuleKind::Align:
    case RuleKind::Heading:
    case RuleKind::List:
    case RuleKind::ListItem:
    case RuleKind::Table:
    case RuleKind::Font:
    case RuleKind::FontMap:
    case RuleKind::Quote:
    case RuleKind::Code: return true;
    case RuleKind::Color:
    case RuleKind::Format:
    case RuleKind::Size:
    case RuleKind::Style:
    case RuleKind::AnyColor:
    case RuleKind::AnySize:
    case RuleKind::AnyBackground: break;
    }
    return false;
}

}  // namespace tagwright
