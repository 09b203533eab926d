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
#include "rules/color_notation.h"
#include "rules/item_list.h"

namespace tagwright {
namespace {

constexpr std::string_view kColorKind = "#Color";
constexpr std::string_view kFormatKind = "#Format";
constexpr std::string_view kSizeKind = "#Size";
constexpr std::string_view kStyleKind = "#Style";
constexpr std::string_view kAnyColorKind = "#AnyColor";
constexpr std::string_view kAnySizeKind = "#AnySize";
constexpr std::string_view kOptionKind = "#Option";

// The structure kinds with the values each takes; #Heading, #Font and #FontMap check theirs
// on their own.
struct StructureKind {
    std::string_view kind;
    std::string_view what;  // for the message naming a wrong value
    std::vector<std::string_view> values;
};
const std::array<StructureKind, 8>& StructureKinds() {
    static const std::array<StructureKind, 8> kinds{{
        {"#Link", "link value", {"any", "self"}},
        {"#Align", "alignment", {"left", "center", "right", "justify"}},
        {"#Heading", "heading level", {"1", "2", "3", "4", "5", "6"}},
        {"#List", "list style", {"bullet", "decimal", "lower-letter", "upper-letter", "lower-roman", "upper-roman"}},
        {"#ListItem", "list item form", {"open", "closed"}},
        {"#Table", "table part", {"table", "row", "header", "cell"}},
        {"#Font", "", {}},
        {"#FontMap", "", {}},
    }};
    return kinds;
}

std::string Joined(const std::vector<std::string_view>& values) {
    std::string text;
    for (const std::string_view value : values) text += (text.empty() ? "" : ", ") + std::string(value);
    return text;
}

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

// Whole points as a document can have them.
std::optional<std::int32_t> Points(std::string_view value) {
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    std::int32_t points = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
    if (error != std::errc{} || points < 1 || points > 1638) return {};
    return points;
}

// "b,quote,*": the names a forum reads as tags, in lowercase.
std::vector<std::string> MarkupNames(std::string_view value, const RulesLine& where) {
    std::vector<std::string> names;
    ForEachItem(value, ',', [&](std::string_view item) {
        const bool star = item == "*";
        const bool word = !item.empty() && std::all_of(item.begin(), item.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
        if (!star && !word) {
            Fail(where, "bad tag name '" + std::string(item) + "' for Markup (names of letters, digits, - and _, or *, separated by commas)");
        }
        std::string name(item);
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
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
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), number);
    const bool digits = !count.empty() && std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || error != std::errc{} || end != count.data() + count.size() || number < 1 || unit == kUnits.end()) {
        Fail(where, "bad post limit '" + std::string(value) + "' (a whole number above 0, a space, then characters, bytes or html-characters)");
    }
    return {number, unit->unit};
}

// "bold,size", "size" and the like: what a forum's heading draws itself.
HeadingShows ParseHeadingShows(std::string_view value, const RulesLine& where) {
    HeadingShows shows;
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
    } else if (name == "CellSeparator") {
        options.cellSeparator = value;
    } else if (name == "FontNames") {
        choose(options.asciiFontNames, "ascii", "any");
    } else if (name == "HeadingShows") {
        options.headingShows = ParseHeadingShows(value, valueLine);
    } else {
        Fail(nameLine, "unknown option '" + std::string(name) +
                           "' (Nesting, Closing, Whitespace, Escape, Markup, PostLimit, CellSeparator, FontNames, HeadingShows)");
    }
}

bool IsExtensionKind(std::string_view kind) {
    return kind == kStyleKind || kind == kAnyColorKind || kind == kAnySizeKind || kind == kOptionKind || IsStructureKind(kind);
}

// A structure group: its value checked against the kind's, its tag line made a template where
// the kind has a field.
TTextToFind StructureRule(std::string_view kind, const std::string& value, const std::string& tag, const RulesLine& valueLine,
                          const RulesLine& tagLine) {
    const StructureKind& known = *std::find_if(StructureKinds().begin(), StructureKinds().end(),
                                               [&](const StructureKind& k) { return k.kind == kind; });
    if (!known.values.empty() && std::find(known.values.begin(), known.values.end(), value) == known.values.end()) {
        Fail(valueLine, "unknown " + std::string(known.what) + " '" + value + "' (" + Joined(known.values) + ")");
    }
    if (kind == "#FontMap" && value.empty()) Fail(valueLine, "#FontMap needs the family it maps");
    if (tag.empty()) Fail(tagLine, std::string(kind) + " needs a tag line");
    TTextToFind rule{.Kind = std::string(kind), .TagName = tag, .Value = value};
    if (kind == "#Link") rule.Template = TagTemplate::parseField(tag, "url", tagLine);
    if (kind == "#Font") rule.Template = TagTemplate::parseField(tag, "font", tagLine);
    return rule;
}

// A group of the newer kinds: checked whole before its record goes into the table, so that a
// fault adds nothing (a half-read #Style record would match every character).
void ParseExtension(std::string_view kind, const Memo& memo, std::size_t kindLine, TTextsToFind& table,
                    std::string_view fileName) {
    const std::string value = memo.Strings(kindLine + 1);
    const std::string tag = memo.Strings(kindLine + 2);
    const RulesLine valueLine{fileName, kindLine + 2};
    const RulesLine tagLine{fileName, kindLine + 3};
    if (kind == kOptionKind) {
        SetOption(table.options, value, tag, valueLine, tagLine);
        return;
    }
    if (IsStructureKind(kind)) {
        table.push_back(StructureRule(kind, value, tag, valueLine, tagLine));
        return;
    }
    TTextToFind rule{.Kind = std::string(kind), .TagName = tag};
    if (kind == kStyleKind) {
        rule.Style = ContainedStyles(value, valueLine);
    } else if (kind == kAnyColorKind) {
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
        const std::string kind = memo.Strings(kindLine);
        if (IsExtensionKind(kind)) {
            ParseExtension(kind, memo, kindLine, table, fileName);
            continue;
        }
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

bool UsesExtensions(const TTextsToFind& table) {
    return table.options != RuleOptions{} || std::any_of(table.begin(), table.end(), [](const TTextToFind& rule) {
               return rule.Kind == kStyleKind || rule.Kind == kAnyColorKind || rule.Kind == kAnySizeKind || IsStructureKind(rule.Kind);
           });
}

bool IsStructureKind(std::string_view kind) {
    return std::any_of(StructureKinds().begin(), StructureKinds().end(), [&](const StructureKind& k) { return k.kind == kind; });
}

}  // namespace tagwright
