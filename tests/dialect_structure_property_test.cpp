// SPDX-License-Identifier: MIT
// Every shipped dialect on random documents with structure: headings, aligned paragraphs,
// nested lists, tables and links, some links over formatting changes (the document's link look
// among them, which the presets leave to the forum inside a link) and over two paragraphs.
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
#include "support/forum_structure.h"
#include "support/random_document.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

constexpr int kDocuments = 120;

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

    // A link at the end of a paragraph now and then goes on into the next one. A list item may
    // start with the label a reader generated, which the forum draws itself: the words behind it,
    // a link among them, keep their tags.
    void paragraph(const ParagraphFormat& format) {
        test_.document.paragraphFormat(format);
        if (format.inList() && random_.below(2) == 0) {
            endLink();
            test_.document.text(format.list.kind == ListKind::Bullet ? u"\u2022\t" : u"1.\t", testing::inRole(TextRole::ListLabel));
        }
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

    // A few words, bold or not, some in another font family, some in the document's link look or
    // the writer's blue and underline, some in a link: a named one that may go on over bold and
    // font changes, or one whose text is its own target.
    void words(const ParagraphFormat& format) {
        for (int words = 1 + random_.below(4); words > 0; --words) {
            CharFormat look = testing::format(random_.pick(RandomDocuments::styles()), 200);
            if (const int family = random_.below(6); family < 2) look.family = family == 0 ? "Arial" : "Courier New";
            random_.drawLinkLook(look);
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
        const StructureReadBack read = ReadStructure(tagged, forum);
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
