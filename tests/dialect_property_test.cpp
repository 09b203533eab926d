// SPDX-License-Identifier: MIT
// Every shipped dialect on random documents with links, some of their text in the document's link
// look. The scan with the preset must write BBCode that is balanced, never crosses and holds no
// empty or blank-only tag pair, and whose tags give every non-blank character its link and the
// style, color and size the document gives it, less the link look's color and underline inside
// a link: read back once by a small reader written here from the forum's notation (independent
// of engine/bbcode), and once by the engine's BBCode reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "formats/bbcode/bbcode_reader.h"
#include "model/memo.h"
#include "model/rich_text.h"
#include "rules/dialects.h"
#include "rules/rules.h"
#include "support/forum_notation.h"
#include "support/random_document.h"
#include "support/run_collector.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

constexpr int kDocuments = 150;

// A random document with blanks and literal "[" among its letters, links over some of its runs,
// each run's link target as the document has it (empty where the run is in none), its body size
// and its body family.
struct TestDocument {
    RichText document;
    std::vector<RunCollector::Run> runs;
    std::vector<std::string> links;
    std::int32_t bodyPoints = 0;
    std::string bodyFamily;
};

// A file on the writer's machine: no post can lead there, so the forum gets the text untagged.
constexpr std::string_view kFileTarget = "file:///C:/notes/plan.txt";

std::string ForumTarget(std::string_view link) { return link == kFileTarget ? "" : std::string(link); }

// Now and then the link goes on to the next target: none, a web address, or the file.
void DrawLink(std::string& link, int& links, RandomDocuments& random) {
    if (random.below(4) != 0) return;
    switch (random.below(5)) {
        case 0: link.clear(); break;
        case 1: link = kFileTarget; break;
        default: link = "http://example.com/" + std::to_string(links++); break;
    }
}

TestDocument MakeDocument(RandomDocuments& random) {
    RunCollector generated;
    random.fill(generated, 1 + random.below(40));
    TestDocument result;
    std::string link;
    int links = 0;
    for (RunCollector::Run run : generated.runs) {
        std::replace(run.text.begin(), run.text.end(), u'b', u' ');
        std::replace(run.text.begin(), run.text.end(), u'c', u'[');
        DrawLink(link, links, random);
        random.drawLinkLook(run.format);
        if (link.empty() && !run.isBreak && random.below(8) == 0) {  // a link whose text is its target
            RunCollector::Run self{u"http://x.example/" + std::u16string(1 + random.below(3), u'a'), run.format};
            random.drawLinkLook(self.format);
            result.links.push_back(Utf16ToUtf8(self.text));
            result.runs.push_back(std::move(self));
        }
        result.links.push_back(link);
        result.runs.push_back(std::move(run));
    }
    std::map<std::int32_t, std::size_t> unitsOfSize;
    std::vector<std::pair<std::string, std::size_t>> unitsOfFamily;  // in the order first met, breaks too
    for (std::size_t i = 0; i < result.runs.size(); ++i) {
        const RunCollector::Run& run = result.runs[i];
        auto family = std::find_if(unitsOfFamily.begin(), unitsOfFamily.end(), [&](const auto& entry) { return entry.first == run.format.family; });
        if (family == unitsOfFamily.end()) family = unitsOfFamily.insert(family, {run.format.family, 0});
        result.document.link(result.links[i]);
        if (run.isBreak) {
            result.document.paragraphBreak(run.format);
        } else {
            result.document.text(run.text, run.format);
            const auto units = static_cast<std::size_t>(
                std::count_if(run.text.begin(), run.text.end(), [](char16_t unit) { return !IsBlankOrBreak(unit); }));
            unitsOfSize[run.format.points()] += units;
            family->second += units;
        }
    }
    std::size_t most = 0;
    for (const auto& [points, units] : unitsOfSize) {  // ascending: a tie keeps the smaller size
        if (units > most) {
            most = units;
            result.bodyPoints = points;
        }
    }
    most = 0;
    for (const auto& [family, units] : unitsOfFamily) {  // a tie keeps the one met first
        if (units > most) {
            most = units;
            result.bodyFamily = family;
        }
    }
    return result;
}

// The format a run's text should have on the forum: inside a link, the document's link look
// leaves its color and underline to the forum (the automatic color, no underline), even where the
// post cannot make the link; everything else as the document has it.
CharFormat PostedFormat(const TestDocument& test, std::size_t run) {
    CharFormat format = test.runs[run].format;
    if (format.linkStyle && !test.links[run].empty()) {
        format.foreground = Color::Automatic();
        format.underline = false;
    }
    return format;
}

// The value of the color tag the forum's preset writes for the format: none for black and
// automatic text, or where the forum has no color.
std::string ColorTagValue(const CharFormat& format, const ForumNotation& forum) {
    const bool colored = !forum.colorTag.empty() && !format.foreground.automatic && format.foreground.rgb != 0;
    return colored ? HexColor(format) : "";
}

// The non-blank characters of the document as the forum's reader should see them.
std::vector<Look> ExpectedLooks(const TestDocument& test, const ForumNotation& forum) {
    std::vector<Look> looks;
    for (std::size_t i = 0; i < test.runs.size(); ++i) {
        const CharFormat format = PostedFormat(test, i);
        const bool sized = !forum.sizeTag.empty() && format.points() != test.bodyPoints;
        const bool inFont = !forum.fontTag.empty() && format.family != test.bodyFamily;
        for (const char16_t unit : test.runs[i].text) {
            if (IsBlankOrBreak(unit)) continue;
            looks.push_back({unit, static_cast<TFontStyles>(format.style() & forum.styles()),
                             ColorTagValue(format, forum),
                             sized ? forum.size(format.points() * 20, test.bodyPoints) : "",
                             inFont ? format.family : "", ForumTarget(test.links[i])});
        }
    }
    return looks;
}

class DialectPropertyTest : public ::testing::TestWithParam<ForumNotation> {};

TEST_P(DialectPropertyTest, ScanWritesNestedTagsThatGiveEveryCharacterItsFormat) {
    const ForumNotation& forum = GetParam();
    const TTextsToFind rules = LoadPreset(forum.dialect);
    RandomDocuments random(20261215);
    for (int round = 0; round < kDocuments; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TestDocument test = MakeDocument(random);
        const std::vector<Look> expected = ExpectedLooks(test, forum);
        const std::u16string tagged = Scanned(test.document, rules);
        const ReadBack read = ReadForum(tagged, forum);
        ASSERT_EQ(read.fault, "") << Utf16ToUtf8(tagged);
        ASSERT_EQ(read.looks, expected) << Utf16ToUtf8(tagged);
    }
}

// The engine's reader gives back each non-blank character's style, color and size as the
// forum's notation keeps them: black reads as automatic, and a size as the notation's step.
TEST_P(DialectPropertyTest, BBCodeReaderGivesBackTheDocumentsFormats) {
    const ForumNotation& forum = GetParam();
    const TTextsToFind rules = LoadPreset(forum.dialect);
    const auto seen = [&](const CharFormat& format, std::int32_t bodyPoints) {
        return std::make_tuple(format.style() & forum.styles(), ColorTagValue(format, forum),
                               forum.size(format.heightTwips, bodyPoints));
    };
    RandomDocuments random(20261216);
    for (int round = 0; round < kDocuments; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TestDocument test = MakeDocument(random);
        const std::u16string tagged = Scanned(test.document, rules);
        RunCollector read;
        ReadBBCode(tagged, rules, test.bodyPoints, read);

        using Seen = std::tuple<int, std::string, std::string>;
        std::vector<std::pair<char16_t, Seen>> expected, actual;
        for (std::size_t i = 0; i < test.runs.size(); ++i) {
            // Whole points, as the tags were written from them.
            CharFormat format = PostedFormat(test, i);
            format.heightTwips = format.points() * 20;
            for (const char16_t unit : test.runs[i].text) {
                if (!IsBlankOrBreak(unit)) expected.emplace_back(unit, seen(format, test.bodyPoints));
            }
        }
        for (const RunCollector::Run& run : read.runs) {
            for (const char16_t unit : run.text) {
                if (!IsBlankOrBreak(unit)) actual.emplace_back(unit, seen(run.format, test.bodyPoints));
            }
        }
        ASSERT_EQ(actual, expected) << Utf16ToUtf8(tagged);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, DialectPropertyTest, ::testing::ValuesIn(Notations()),
                         [](const auto& info) { return info.param.dialect; });

}  // namespace
}  // namespace tagwright::testing
