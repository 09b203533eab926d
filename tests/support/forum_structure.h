// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/paragraph_format.h"
#include "forum_notation.h"
#include "text/text_codec.h"

// Each shipped dialect's structure tags as its forum documents them, and a small reader of them
// written here, independent of engine/bbcode, to check what the presets write.

namespace tagwright::testing {

// A forum's structure tags as its BBCode documentation gives them (the text inside the brackets).
struct StructureNotation {
    std::string dialect;
    std::vector<std::u16string> formatTags;  // tag names of characters' formats, read past
    std::u16string link;                     // "url": [url=TARGET] and [url]TARGET[/url]
    std::map<std::u16string, Alignment> aligns;
    std::map<std::u16string, int> headings;
    std::map<std::u16string, ListKind> lists;
    std::u16string item;      // the list item tag
    bool itemClosed = false;  // [li]...[/li] rather than an open [*]
    std::u16string table, row, header, cell;  // empty when the forum has no tables
    std::u16string cellSeparator;             // between a row's cells where it has none

    bool hasAlign(Alignment align) const {
        return std::any_of(aligns.begin(), aligns.end(), [&](const auto& entry) { return entry.second == align; });
    }
    int heading(int level) const {
        return std::any_of(headings.begin(), headings.end(), [&](const auto& entry) { return entry.second == level; }) ? level : 0;
    }
};

inline void PrintTo(const StructureNotation& forum, std::ostream* out) { *out << forum.dialect; }

inline const std::vector<StructureNotation>& StructureNotations() {
    const ListKind bullet = ListKind::Bullet, number = ListKind::Number;
    static const std::vector<StructureNotation> notations = {
        {"phpbb", {u"b", u"i", u"u", u"color", u"size"}, u"url", {}, {},
         {{u"list", bullet}, {u"list=1", number}, {u"list=a", number}, {u"list=A", number}, {u"list=i", number}, {u"list=I", number}},
         u"*", false, u"", u"", u"", u"", u" | "},
        {"vbulletin", {u"B", u"I", u"U", u"COLOR", u"SIZE", u"FONT"}, u"URL",
         {{u"CENTER", Alignment::Center}, {u"RIGHT", Alignment::Right}}, {},
         {{u"LIST", bullet}, {u"LIST=1", number}, {u"LIST=a", number}, {u"LIST=A", number}, {u"LIST=i", number}, {u"LIST=I", number}},
         u"*", false, u"TABLE", u"TR", u"TH", u"TD", u""},
        {"xenforo", {u"B", u"I", u"U", u"S", u"COLOR", u"SIZE", u"FONT"}, u"URL",
         {{u"CENTER", Alignment::Center}, {u"RIGHT", Alignment::Right}, {u"JUSTIFY", Alignment::Justify}},
         {{u"HEADING=1", 1}, {u"HEADING=2", 2}, {u"HEADING=3", 3}}, {{u"LIST", bullet}, {u"LIST=1", number}},
         u"*", false, u"TABLE", u"TR", u"TH", u"TD", u""},
        {"smf", {u"b", u"i", u"u", u"s", u"color", u"size", u"font"}, u"url",
         {{u"center", Alignment::Center}, {u"right", Alignment::Right}, {u"justify", Alignment::Justify}}, {},
         {{u"list", bullet}, {u"list type=decimal", number}, {u"list type=lower-alpha", number}, {u"list type=upper-alpha", number},
          {u"list type=lower-roman", number}, {u"list type=upper-roman", number}},
         u"li", true, u"table", u"tr", u"", u"td", u""},
        {"mybb", {u"b", u"i", u"u", u"s", u"color", u"size", u"font"}, u"url",
         {{u"align=center", Alignment::Center}, {u"align=right", Alignment::Right}, {u"align=justify", Alignment::Justify}}, {},
         {{u"list", bullet}, {u"list=1", number}, {u"list=a", number}, {u"list=A", number}, {u"list=i", number}, {u"list=I", number}},
         u"*", false, u"", u"", u"", u"", u" | "},
        {"steam", {u"b", u"i", u"u", u"strike"}, u"url", {}, {{u"h1", 1}, {u"h2", 2}, {u"h3", 3}},
         {{u"list", bullet}, {u"olist", number}}, u"*", false, u"table", u"tr", u"th", u"td", u""},
        {"nexusmods", {u"b", u"i", u"u", u"s", u"color", u"size", u"font"}, u"url",
         {{u"center", Alignment::Center}, {u"right", Alignment::Right}}, {}, {{u"list", bullet}, {u"list=1", number}},
         u"*", false, u"", u"", u"", u"", u" | "},
    };
    return notations;
}

// What a reader of the forum sees of one non-blank character's place in the document.
struct Place {
    char16_t unit;
    Alignment align = Alignment::Left;
    int heading = 0;
    int listLevel = 0;
    ListKind listKind = ListKind::Bullet;
    TableCell cell{};
    std::string link{};
    bool operator==(const Place&) const = default;
};

inline void PrintTo(const Place& place, std::ostream* out) {
    *out << "{'" << Utf16ToUtf8(std::u16string(1, place.unit)) << "' align " << int(place.align) << " h" << place.heading << " L"
         << place.listLevel << (place.listKind == ListKind::Bullet ? "b" : "n") << " t" << place.cell.table << "r" << place.cell.row
         << "c" << place.cell.column << " <" << place.link << ">}";
}


// The small reader: the forum's tags only, every closing tag closing the innermost open one (an
// open item needs none). Records the first fault of nesting it meets.
struct StructureReadBack {
    std::vector<Place> places;
    std::string fault;
};

inline StructureReadBack ReadStructure(std::u16string_view text, const StructureNotation& forum) {
    struct Open {
        std::u16string name;
        std::u16string inside;
        std::size_t firstPlace;
    };
    struct Table {
        int index;
        int row = -1;
        int column = -1;
    };
    StructureReadBack result;
    std::vector<Open> open;
    std::vector<Table> tables;
    int nextTable = 0;
    const auto isTable = [&](std::u16string_view name) {
        return !name.empty() && (name == forum.table || name == forum.row || name == forum.header || name == forum.cell);
    };
    std::vector<std::u16string> names = forum.formatTags;
    names.insert(names.end(), {forum.link, forum.item});
    const auto addNames = [&names](const auto& tags) {
        for (const auto& [inside, meaning] : tags) names.push_back(inside.substr(0, inside.find_first_of(u"= ")));
    };
    addNames(forum.aligns), addNames(forum.headings), addNames(forum.lists);
    const auto known = [&](std::u16string_view name) {
        return isTable(name) || std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<std::u16string> listNames;
    for (const auto& [inside, kind] : forum.lists) listNames.push_back(inside.substr(0, inside.find_first_of(u"= ")));
    const auto isList = [&](std::u16string_view name) { return std::find(listNames.begin(), listNames.end(), name) != listNames.end(); };
    const auto isCharacterOrLink = [&](std::u16string_view name) {
        return name == forum.link || std::find(forum.formatTags.begin(), forum.formatTags.end(), name) != forum.formatTags.end();
    };
    const auto innermost = [&]() { return open.empty() ? std::u16string() : open.back().name; };
    // Where a forum's table, row, cell or list item may open: a row in a table, a cell in a
    // row, an item in a list, a table anywhere but straight in a table or row; no block tag
    // inside a link or a character tag.
    const auto misplaced = [&](std::u16string_view name, std::u16string_view inside) {
        const std::u16string parent = innermost();
        if (name != forum.item && isCharacterOrLink(parent) && !isCharacterOrLink(name)) return true;
        if (name == forum.row) return parent != forum.table;
        if (name == forum.cell || name == forum.header) return parent != forum.row;
        if (name == forum.table) return !parent.empty() && (parent == forum.table || parent == forum.row);
        if (inside == forum.item) return !isList(parent);
        return false;
    };
    const auto addText = [&](char16_t unit) {
        const std::u16string parent = innermost();
        // A row's tabs go between its cells: one in front of the first stands for a lost cell.
        if (unit == u'\t' && !parent.empty() && parent == forum.row && !tables.empty() && tables.back().column < 0) {
            result.fault = "a tab in front of the row's first cell";
        }
        if (IsBlankOrBreak(unit)) return;
        if (!parent.empty() && (parent == forum.table || parent == forum.row)) {
            result.fault = "text straight inside [" + Utf16ToUtf8(parent) + "]";
        }
        Place place{.unit = unit};
        for (const Open& tag : open) {
            if (const auto align = forum.aligns.find(tag.inside); align != forum.aligns.end()) place.align = align->second;
            if (const auto heading = forum.headings.find(tag.inside); heading != forum.headings.end()) place.heading = heading->second;
            if (const auto list = forum.lists.find(tag.inside); list != forum.lists.end()) {
                ++place.listLevel;
                place.listKind = list->second;
            }
            if (tag.name == forum.link && tag.inside.size() > tag.name.size()) place.link = Utf16ToUtf8(tag.inside.substr(tag.name.size() + 1));
            if ((tag.name == forum.cell || tag.name == forum.header) && !tables.empty()) {
                place.cell = TableCell{.table = tables.back().index, .row = tables.back().row, .column = tables.back().column, .rowSpan = 1, .columnSpan = 1};
            }
        }
        result.places.push_back(place);
    };
    for (std::size_t i = 0; i < text.size() && result.fault.empty();) {
        if (!forum.cellSeparator.empty() && text.substr(i).starts_with(forum.cellSeparator)) {
            i += forum.cellSeparator.size();
            continue;
        }
        const std::size_t close = text[i] == u'[' ? text.find(u']', i) : std::u16string_view::npos;
        const std::u16string_view inside = close == std::u16string_view::npos ? u"" : text.substr(i + 1, close - i - 1);
        const bool closing = inside.starts_with(u'/');
        const std::u16string_view name = inside.substr(closing ? 1 : 0, inside.find_first_of(u"= ") - (closing ? 1 : 0));
        if (close == std::u16string_view::npos || !known(name)) {
            addText(text[i++]);
            continue;
        }
        i = close + 1;
        if (closing) {
            if (open.empty() || open.back().name != name) {
                result.fault = "[" + Utf16ToUtf8(inside) + "] closes no innermost tag";
                break;
            }
            if (name == forum.link && open.back().inside == forum.link) {  // [url]TARGET[/url]
                std::string target;
                for (std::size_t p = open.back().firstPlace; p < result.places.size(); ++p) target += Utf16ToUtf8(std::u16string(1, result.places[p].unit));
                for (std::size_t p = open.back().firstPlace; p < result.places.size(); ++p) result.places[p].link = target;
            }
            if (name == forum.table && !tables.empty()) tables.pop_back();
            open.pop_back();
            continue;
        }
        if (misplaced(name, inside)) {
            result.fault = "[" + Utf16ToUtf8(inside) + "] opens inside " + (open.empty() ? "nothing" : "[" + Utf16ToUtf8(open.back().inside) + "]");
            break;
        }
        if (name == forum.table) tables.push_back({nextTable++});
        if (name == forum.row && !tables.empty()) ++tables.back().row, tables.back().column = -1;
        if ((name == forum.cell || name == forum.header) && !tables.empty()) ++tables.back().column;
        if (inside == forum.item && !forum.itemClosed) continue;
        open.push_back({std::u16string(name), std::u16string(inside), result.places.size()});
    }
    if (result.fault.empty() && !open.empty()) result.fault = "[" + Utf16ToUtf8(open.back().inside) + "] is never closed";
    return result;
}


}  // namespace tagwright::testing
