// SPDX-License-Identifier: MIT
// Every corpus document (RTF, DOCX, ODT, HTML) written by each preset and read back as that
// forum's post, then written by the preset again and read once more: both reads are the same
// document, text, characters' formats, links and paragraph records, so what the forum carries
// (sizes to its steps, no colors where it has none) survives the way back and forth. The post is
// read against the document's own body size, so that sizes come back on the points they were
// written from. Prints each preset's figures, and how many posts came back byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "errors.h"
#include "formats/bbcode/bbcode_reader.h"
#include "formats/bbcode/forum_reader.h"
#include "formats/bbcode/smf_cut_paste.h"
#include "formats/document_file.h"
#include "formats/plain/plain_text_export.h"
#include "rules/dialects.h"
#include "scan/attribute_lookahead.h"
#include "scan/body_size.h"
#include "support/corpus_documents.h"
#include "support/formatted_description.h"
#include "support/forum_structure.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

namespace fs = std::filesystem;

// The first line where two descriptions differ, for the failure message.
std::string FirstDifference(const std::string& written, const std::string& again) {
    const std::size_t at = static_cast<std::size_t>(std::mismatch(written.begin(), written.end(), again.begin(), again.end()).first - written.begin());
    const std::size_t from = at < 80 ? 0 : at - 80;
    return "read:  ..." + written.substr(from, 200) + "\nagain: ..." + again.substr(from, 200);
}

// Documents whose second round differs, and why. A table cell whose last paragraph is empty is
// written "text\n[/td]": the forum shows the empty line inside the cell, but a document's cell
// ends at its last paragraph, so the next cell read begins a line of its own and the row comes
// apart in the second writing.
const char* const kCellEndingInABreak = "a table cell ending in an empty paragraph";
// Nexus Mods has seven sizes: sizes of the document that fall on one step become one size, and
// where that size is then the most common, it is the body of the second writing.
const char* const kStepsMakeANewBody = "the forum's coarse steps make another size the most common";
// A table row of empty cells, or an empty list item, stays in the first writing, where it is the
// one empty line of its run; the post read back has it as an empty line of no table or list, and
// the second writing makes one empty line of it and its neighbours.
const char* const kEmptyRowOrItem = "a row of empty cells or an empty list item read back as an empty line";
// A table nested in a cell behind that cell's text reads back with the cell's later text
// beside the nested table, so the second writing places the outer row's cells otherwise.
const char* const kNestedBehindText = "a table nested in a cell behind the cell's text";

struct KnownDifference {
    std::string dialect;
    std::string document;
    const char* reason;
};

const std::vector<KnownDifference>& Exceptions() {
    static const std::vector<KnownDifference> exceptions = [] {
        std::vector<KnownDifference> list;
        for (const char* dialect : {"vbulletin", "xenforo", "smf", "steam"}) {
            list.push_back({dialect, "word2013-russian-contract.docx", kCellEndingInABreak});
            list.push_back({dialect, "word2013-odt-table.odt", kNestedBehindText});
        }
        for (const char* dialect : {"vbulletin", "xenforo", "smf"}) list.push_back({dialect, "word2007-solicitation-fields.docx", kCellEndingInABreak});
        for (const char* dialect : {"vbulletin", "xenforo", "smf", "steam"}) {
            list.push_back({dialect, "abiword-corner-cases.html", kEmptyRowOrItem});
        }
        for (const char* document : {"word2013-clip-colors.html", "word2013-colors.docx", "word2016-headings.rtf"}) {
            list.push_back({"nexusmods", document, kStepsMakeANewBody});
        }
        return list;
    }();
    return exceptions;
}

const char* ExceptionReason(const std::string& dialect, const std::string& document) {
    for (const KnownDifference& exception : Exceptions()) {
        if (exception.dialect == dialect && exception.document == document) return exception.reason;
    }
    return nullptr;
}

class ForumRoundTripCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ForumRoundTripCorpusTest, PostReadBackKeepsWhatTheForumCarries) {
    const std::string& dialect = GetParam();
    const TTextsToFind rules = LoadPreset(dialect);
    int documents = 0, same = 0, stable = 0, stableStructure = 0, excepted = 0, skipped = 0, asRulesReader = 0;
    for (const fs::path& path : CorpusDocuments()) {
        SCOPED_TRACE(path.filename().string());
        std::optional<RichText> loaded = LoadCorpusDocument(path);
        if (!loaded) continue;
        RichText& document = *loaded;
        // Nexus Mods documents no escape of "[", so a document's own brackets are tags to it.
        if (rules.options.escape.empty() && document.Text().find(u'[') != std::u16string::npos) {
            ++skipped;
            continue;
        }
        ++documents;
        AttributeLookahead runs(document, /*readText=*/true);
        const std::int32_t body = BodySize(runs);
        Scanned(document, rules);
        const std::string written = PlainTextExport(document);

        RichText read;
        ReadForumPost(Utf8ToUtf16(written), dialect, body, read);
        const std::string readLines = DescribeFormatted(read, body, /*linesOnly=*/true);
        const std::string readStructure = DescribeFormatted(read, body);
        RichText readByRules;
        ReadBBCode(Utf8ToUtf16(written), rules, body, readByRules);
        const std::string rulesLines = DescribeFormatted(readByRules, body, /*linesOnly=*/true);
        asRulesReader += rulesLines == readLines ? 1 : 0;
        Scanned(read, rules);
        const std::string again = PlainTextExport(read);
        same += again == written ? 1 : 0;
        RichText readAgain;
        ReadForumPost(Utf8ToUtf16(again), dialect, body, readAgain);
        const std::string againLines = DescribeFormatted(readAgain, body, /*linesOnly=*/true);
        if (againLines == readLines) {
            ++stable;
            EXPECT_EQ(ExceptionReason(dialect, path.filename().string()), nullptr) << "listed as an exception, but reads the same";
        } else if (ExceptionReason(dialect, path.filename().string()) != nullptr) {
            ++excepted;
        } else {
            ADD_FAILURE() << FirstDifference(readLines, againLines);
        }
        stableStructure += DescribeFormatted(readAgain, body) == readStructure ? 1 : 0;
    }
    EXPECT_GT(documents, 100);
    std::cout << dialect << ": " << documents << " documents, " << stable << " read the same after a second round, " << stableStructure
              << " with the same paragraph records, " << same
              << " written again byte for byte, " << excepted << " listed exceptions, " << asRulesReader << " read as the rules' own reader reads them, " << skipped << " skipped (brackets the forum reads as tags)\n";
}

// The characters a reader of the post sees, without blanks, line breaks, "|" and "/": the tabs
// between table cells, the separators a forum without tables shows between them and between
// the paragraphs of one cell, and the
// blanks SMF removes with an empty tag pair differ from forum to forum; SMF shows typographic
// quotes as plain ones.
std::u16string SeenCharacters(const RichText& document) {
    std::u16string seen;
    for (const char16_t unit : WithSmfCutPasteReplaced(document.Text())) {
        if (unit != u' ' && unit != u'|' && unit != u'/' && unit != u'\t' && unit != u'\r' && unit != u'\n') seen += unit;
    }
    return seen;
}

// A lines-only description without its lines of nothing but blanks and tabs (their format
// markers go to the next line): each writing lays out the post's empty lines anew, runs of them
// made one, and a forum without tables shows an empty cell as an empty line.
std::string WithoutBlankLines(const std::string& lines) {
    std::string kept, markers;
    std::size_t from = 0;
    while (from < lines.size()) {
        const std::size_t bar = std::min(lines.find('|', from), lines.size());
        const std::string line = lines.substr(from, bar - from);
        std::string visible, lineMarkers;
        for (std::size_t i = 0; i < line.size();) {
            if (line.compare(i, 2, "\u00AB") == 0) {
                const std::size_t close = line.find("\u00BB", i);
                lineMarkers += line.substr(i, close + 2 - i);
                i = close + 2;
            } else {
                if (line[i] != ' ' && line[i] != '\t') visible += line[i];
                ++i;
            }
        }
        if (visible.empty()) {
            markers += lineMarkers;
        } else {
            kept += markers + line + "|";
            markers.clear();
        }
        from = bar + 1;
    }
    return kept + markers;
}

class ForumToForumCorpusTest : public ::testing::TestWithParam<std::string> {};

// Every preset's post of every corpus document without brackets, read and written for each
// other forum: the result nests as that forum reads its tags, shows the same characters, and
// written back for the first forum shows what the second one showed.
TEST_P(ForumToForumCorpusTest, PostMovesToEveryOtherForum) {
    const std::string& from = GetParam();
    const TTextsToFind fromRules = LoadPreset(from);
    const std::vector<fs::path> documents = CorpusDocuments();
    int posts = 0;
    for (std::size_t d = 0; d < documents.size(); ++d) {
        SCOPED_TRACE(documents[d].filename().string());
        std::optional<RichText> loaded = LoadCorpusDocument(documents[d]);
        if (!loaded) continue;
        RichText& document = *loaded;
        if (document.Text().find(u'[') != std::u16string::npos) continue;  // Nexus Mods reads them as tags
        Scanned(document, fromRules);
        const std::u16string post = Utf8ToUtf16(PlainTextExport(document));
        RichText read;
        ReadForumPost(post, from, kPostBodyPoints, read);
        for (const StructureNotation& to : StructureNotations()) {
            if (to.dialect == from) continue;
            // Its link to "http://www.<>.com": MyBB's url pattern takes no "<" in a target, so
            // MyBB shows the tag the preset writes as text.
            const bool mybbRefusesTheLink = documents[d].filename() == "abiword-corner-cases.rtf";
            if (mybbRefusesTheLink && (from == "mybb" || to.dialect == "mybb")) continue;
            SCOPED_TRACE(from + " to " + to.dialect);
            RichText moved;
            ReadForumPost(post, from, kPostBodyPoints, moved);
            Scanned(moved, LoadPreset(to.dialect));
            const std::u16string movedPost = Utf8ToUtf16(PlainTextExport(moved));
            EXPECT_EQ(ReadStructure(movedPost, to).fault, "");
            RichText readThere;
            ReadForumPost(movedPost, to.dialect, kPostBodyPoints, readThere);
            EXPECT_TRUE(SeenCharacters(readThere) == SeenCharacters(read));
            // And back: the first forum carries all the second one kept of its post, so the post
            // comes home as the second forum showed it (sizes apart: each forum has its own steps).
            const std::string shownThere = WithoutBlankLines(DescribeFormatted(readThere, kPostBodyPoints, /*linesOnly=*/true, /*sizes=*/false));
            Scanned(readThere, fromRules);
            RichText home;
            ReadForumPost(Utf8ToUtf16(PlainTextExport(readThere)), from, kPostBodyPoints, home);
            const std::string shownHome = WithoutBlankLines(DescribeFormatted(home, kPostBodyPoints, /*linesOnly=*/true, /*sizes=*/false));
            const char* reason = ExceptionReason(to.dialect, documents[d].filename().string());
            const bool rowComesApart = reason == kCellEndingInABreak || reason == kNestedBehindText;
            if (shownHome != shownThere && !rowComesApart) ADD_FAILURE() << FirstDifference(shownThere, shownHome);
            ++posts;
        }
    }
    EXPECT_GT(posts, 100);
    std::cout << from << ": " << posts << " posts moved to another forum\n";
}

std::vector<std::string> DialectNames() {
    std::vector<std::string> names;
    for (const Dialect& dialect : Dialects()) names.push_back(dialect.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Dialects, ForumRoundTripCorpusTest, ::testing::ValuesIn(DialectNames()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Dialects, ForumToForumCorpusTest, ::testing::ValuesIn(DialectNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace tagwright::testing
