// SPDX-License-Identifier: MIT
// Every shipped dialect on random documents with structure: headings, aligned paragraphs,
// nested lists, tables and links, some links over formatting changes and over two paragraphs.
// The scan with the preset must write tags that are balanced and never cross, and that give
// every non-blank character its link, alignment, heading, list level and kind, and table cell as
// far as the forum has tags for them: read back once by a small reader written here from each
// forum's documented notation (independent of engine/bbcode), and once by the engine's reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "formats/bbcode/bbcode_reader.h"
#include "model/memo.h"
#include "model/rich_text.h"
#include "rules/dialects.h"
#include "rules/rules.h"
#include "support/document_builder.h"
#include "support/forum_notation.h"
#include "support/random_document.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

constexpr int kDocuments = 120;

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

void PrintTo(const StructureNotation& forum, std::ostream* out) { *out << forum.dialect; }

const std::vector<StructureNotation>& StructureNotations() {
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

void PrintTo(const Place& place, std::ostream* out) {
    *out << "{'" << Utf16ToUtf8(std::u16string(1, place.unit)) << "' align " << int(place.align) << " h" << place.heading << " L"
         << place.listLevel << (place.listKind == ListKind::Bullet ? "b" : "n") << " t" << place.cell.table << "r" << place.cell.row
         << "c" << place.cell.column << " <" << place.link << ">}";
}

// A random document with structure, and each non-blank character's place as the forum should
// show it.
struct TestDocument {
    RichText document;
    std::vector<Place> expected;
};

class StructuredDocuments {
public:
    StructuredDocuments(std::uint32_t seed, const StructureNotation& forum) : random_(seed), forum_(forum) {}

    TestDocument make() {
        test_ = TestDocument{};
        tables_ = 0;
        links_ = 0;
        for (int blocks = 1 + random_.below(6); blocks > 0; --blocks) {
            switch (random_.below(4)) {
                case 0: paragraph(aligned(1 + random_.below(4))); break;
                case 1: list(); break;
                case 2: table(); break;
                default: paragraph(aligned(0)); break;
            }
        }
        return std::move(test_);
    }

private:
    ParagraphFormat aligned(int heading) {
        ParagraphFormat format;
        format.align = alignment();
        format.heading = heading;
        return format;
    }

    Alignment alignment() { return random_.pick(std::vector<Alignment>{Alignment::Left, Alignment::Center, Alignment::Right, Alignment::Justify}); }

    // A link at the end of a paragraph now and then goes on into the next one.
    void paragraph(const ParagraphFormat& format) {
        test_.document.paragraphFormat(format);
        words(format);
        if (random_.below(3) != 0) endLink();
        test_.document.paragraphBreak(testing::format(0, 200));
    }

    void endLink() {
        test_.document.link("");
        currentLink_.clear();
    }

    // Levels go one deeper at most from one item to the next, as word processors nest them.
    void list() {
        int level = 0;
        const ListKind kind = random_.below(2) == 0 ? ListKind::Bullet : ListKind::Number;
        const NumberStyle style = random_.below(2) == 0 ? NumberStyle::Decimal : NumberStyle::LowerLetter;
        for (int items = 1 + random_.below(5); items > 0; --items) {
            level = 1 + random_.below(level + 1);
            ParagraphFormat format = aligned(0);
            format.list = ListMembership{.level = std::min(level, 3), .kind = kind, .style = style, .start = 1};
            paragraph(format);
        }
    }

    void table() {
        const int index = tables_++;
        const int columns = 1 + random_.below(3);
        for (int row = random_.below(3); row >= 0; --row) {
            const int rowIndex = rowCount_;
            for (int column = 0; column < columns; ++column) {
                ParagraphFormat format;
                format.cell = TableCell{.table = index, .row = rowIndex, .column = column, .rowSpan = 1, .columnSpan = 1};
                test_.document.paragraphFormat(format);
                words(format);
                endLink();
                if (column + 1 < columns) {
                    test_.document.text(u"\t", testing::format(0, 200));
                    test_.document.cellBoundary();
                }
            }
            ++rowCount_;
            test_.document.paragraphBreak(testing::format(0, 200));
        }
        rowCount_ = 0;
    }

    // A few words, bold or not, some in a link: a named one that may go on over bold changes,
    // or one whose text is its own target.
    void words(const ParagraphFormat& format) {
        for (int words = 1 + random_.below(4); words > 0; --words) {
            const CharFormat look = testing::format(random_.pick(RandomDocuments::styles()), 200);
            std::u16string word;
            for (int letters = 1 + random_.below(5); letters > 0; --letters) word += u"abcdefgh"[random_.below(8)];
            std::string link = currentLink_;
            if (random_.below(4) == 0) {
                link = random_.below(3) == 0 ? std::string() : "http://example.com/" + std::to_string(links_++);
            }
            if (link.empty() && random_.below(8) == 0) {
                word = u"http://x.example/" + word;
                test_.document.link(Utf16ToUtf8(word));
                add(word, look, format, Utf16ToUtf8(word));
                endLink();
            } else {
                test_.document.link(link);
                currentLink_ = link;
                add(word, look, format, link);
            }
            if (words > 1) test_.document.text(u" ", look);
        }
    }

    void add(const std::u16string& word, const CharFormat& look, const ParagraphFormat& format, const std::string& link) {
        test_.document.text(word, look);
        for (const char16_t unit : word) {
            Place place{.unit = unit, .link = link};
            place.align = forum_.hasAlign(format.align) ? format.align : Alignment::Left;
            place.heading = forum_.heading(format.heading);
            place.listLevel = format.list.level;
            place.listKind = format.list.kind;
            if (!forum_.table.empty()) place.cell = TableCell{.table = format.cell.table, .row = format.cell.row, .column = format.cell.column, .rowSpan = 1, .columnSpan = 1};
            test_.expected.push_back(place);
        }
    }

    RandomDocuments random_;
    const StructureNotation& forum_;
    TestDocument test_;
    int tables_ = 0;
    int rowCount_ = 0;
    int links_ = 0;
    std::string currentLink_;
};

// The small reader: the forum's tags only, every closing tag closing the innermost open one (an
// open item needs none). Records the first fault of nesting it meets.
struct ReadBack {
    std::vector<Place> places;
    std::string fault;
};

ReadBack ReadStructure(std::u16string_view text, const StructureNotation& forum) {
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
    ReadBack result;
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
    const auto addText = [&](char16_t unit) {
        if (IsBlankOrBreak(unit)) return;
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
        if (name == forum.table) tables.push_back({nextTable++});
        if (name == forum.row && !tables.empty()) ++tables.back().row, tables.back().column = -1;
        if ((name == forum.cell || name == forum.header) && !tables.empty()) ++tables.back().column;
        if (inside == forum.item && !forum.itemClosed) continue;
        open.push_back({std::u16string(name), std::u16string(inside), result.places.size()});
    }
    if (result.fault.empty() && !open.empty()) result.fault = "[" + Utf16ToUtf8(open.back().inside) + "] is never closed";
    return result;
}

TTextsToFind LoadPreset(const std::string& dialect) {
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(dialect));
    return rules;
}

std::u16string Scanned(RichText& document, const TTextsToFind& rules) {
    ScanHarness harness(document, rules);
    harness.scan.ScanAllText();
    return document.Text();
}

// The engine reader's places, through a document it reads the tagged text into.
std::vector<Place> EnginePlaces(std::u16string_view tagged, const TTextsToFind& rules) {
    RichText read;
    ReadBBCode(tagged, rules, 10, read);
    std::vector<Place> places;
    const std::u16string text = read.Text();
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(text.size()); ++p) {
        if (IsBlankOrBreak(text[static_cast<std::size_t>(p)])) continue;
        const ParagraphFormat& format = read.paragraphFormatAt(p);
        places.push_back({.unit = text[static_cast<std::size_t>(p)], .align = format.align, .heading = format.heading,
                          .listLevel = format.list.level, .listKind = format.list.kind,
                          .cell = TableCell{.table = format.cell.table, .row = format.cell.row, .column = format.cell.column, .rowSpan = 1, .columnSpan = 1},
                          .link = std::string(read.linkAt(p))});
    }
    return places;
}

class DialectStructurePropertyTest : public ::testing::TestWithParam<StructureNotation> {};

TEST_P(DialectStructurePropertyTest, ScanWritesNestedStructureTagsTheForumReadsBack) {
    const StructureNotation& forum = GetParam();
    const TTextsToFind rules = LoadPreset(forum.dialect);
    StructuredDocuments documents(20261217, forum);
    for (int round = 0; round < kDocuments; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TestDocument test = documents.make();
        const std::u16string tagged = Scanned(test.document, rules);
        const ReadBack read = ReadStructure(tagged, forum);
        ASSERT_EQ(read.fault, "") << Utf16ToUtf8(tagged);
        ASSERT_EQ(read.places, test.expected) << Utf16ToUtf8(tagged);
        // The engine's reader shows the cell separator of a forum without tables as the text it is.
        std::vector<Place> engine = EnginePlaces(tagged, rules);
        if (!forum.cellSeparator.empty()) std::erase_if(engine, [](const Place& place) { return place.unit == u'|'; });
        ASSERT_EQ(engine, test.expected) << Utf16ToUtf8(tagged);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, DialectStructurePropertyTest, ::testing::ValuesIn(StructureNotations()),
                         [](const auto& info) { return info.param.dialect; });

}  // namespace
}  // namespace tagwright::testing
