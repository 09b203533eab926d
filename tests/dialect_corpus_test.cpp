// SPDX-License-Identifier: MIT
// Every shipped dialect on every corpus document (RTF, DOCX, ODT, HTML), read back as the forum
// reads it: with the preset's character rules, the forum shows the document's characters exactly
// (support/forum_parsers.h), body text carries no size tag, every other size is shown bigger or
// smaller than the forum's own text as the document has it bigger or smaller than its body
// (support/forum_notation.h); with the whole preset, structure included, the tags are balanced,
// never cross and nest as the forum's blocks do (support/forum_structure.h), and with the post
// limit each post is within it.
// Prints each dialect's figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "errors.h"
#include "formats/bbcode/post_split.h"
#include "formats/document_file.h"
#include "formats/plain/plain_text_export.h"
#include "model/memo.h"
#include "rules/dialects.h"
#include "scan/attribute_lookahead.h"
#include "scan/body_size.h"
#include "support/corpus_documents.h"
#include "support/forum_notation.h"
#include "support/forum_parsers.h"
#include "support/forum_structure.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

namespace fs = std::filesystem;

// The forum's own body text, in the unit of its size tags.
const std::map<std::string, double> kForumBody = {
    {"phpbb", 100}, {"vbulletin", 13}, {"xenforo", 15}, {"smf", 10}, {"mybb", 10.5}, {"steam", 0}};

// A post limit small enough to cut most corpus documents, besides each forum's own.
constexpr PostLimit kSmallLimit{2000, PostUnit::Characters};

struct Figures {
    int documents = 0;
    std::int64_t characters = 0, body = 0, bigger = 0, smaller = 0, wrong = 0, posts = 0, smallPosts = 0;
};

// The preset's rules for characters' formats only: list labels and tabs between cells stay the
// text they are, so the forum shows the document's characters one for one.
TTextsToFind WithoutStructure(TTextsToFind rules) {
    std::erase_if(rules, [](const TTextToFind& rule) { return IsStructureKind(rule.Kind); });
    rules.options.cellSeparator.clear();
    return rules;
}

class DialectCorpusTest : public ::testing::TestWithParam<Forum> {};

TEST_P(DialectCorpusTest, ForumShowsTheTextAndSizesAsTheDocumentHasThem) {
    const Forum& forum = GetParam();
    const auto notation = std::find_if(Notations().begin(), Notations().end(), [&](const ForumNotation& n) { return n.dialect == forum.dialect; });
    ASSERT_NE(notation, Notations().end());
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(forum.dialect));
    // The document's text as it stands: the empty lines the presets lay out are checked apart.
    TTextsToFind characterRules = WithoutStructure(rules);
    characterRules.options.blankLinesBySpacing = false;
    const double forumBody = kForumBody.at(forum.dialect);
    Figures figures;
    for (const fs::path& path : CorpusDocuments()) {
        SCOPED_TRACE(path.filename().string());
        std::optional<RichText> loaded = LoadCorpusDocument(path);
        if (!loaded) continue;
        RichText document = *loaded;
        RichText structured = std::move(*loaded);
        ++figures.documents;
        const std::u16string original = document.Text();
        std::vector<std::int32_t> sizes;  // of each non-blank unit, in points
        AttributeLookahead before(document, true);
        const std::int32_t body = BodySize(before);
        for (std::size_t i = 0; const AttributeRun* run = before.run(i); ++i) {
            for (std::int32_t p = run->start; p < run->end; ++p) {
                if (!IsBlankOrBreak(original[static_cast<std::size_t>(p)])) sizes.push_back(run->size);
            }
        }
        const std::string untagged = PlainTextExport(document);
        ScanHarness harness(document, characterRules);
        harness.scan.ScanAllText();
        const std::string tagged = PlainTextExport(document);
        ScanHarness structuredHarness(structured, rules);
        structuredHarness.scan.ScanAllText();
        const std::string taggedStructure = PlainTextExport(structured);

        const Shown shown = ReadPost(CodePoints(Utf8ToUtf16(tagged)), forum.parser);
        EXPECT_TRUE(shown.text == CodePoints(Utf8ToUtf16(untagged))) << "the forum does not show the document's text";
        const ReadBack read = ReadForum(Utf8ToUtf16(tagged), *notation);
        ASSERT_EQ(read.fault, "");
        ASSERT_EQ(read.looks.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const std::string& value = read.looks[i].size;
            ++figures.characters;
            bool right = true;
            if (sizes[i] == body) {
                ++figures.body;
                right = value.empty();
            } else if (forumBody > 0) {
                const double shownSize = value.empty() ? forumBody : std::stod(value);
                ++(sizes[i] > body ? figures.bigger : figures.smaller);
                right = sizes[i] > body ? shownSize > forumBody : shownSize < forumBody;
            }
            if (!right) ++figures.wrong;
        }

        AttributeLookahead after(structured, true);
        const std::int32_t taggedBody = BodySize(after);
        for (const PostLimit limit : {rules.options.postLimit, kSmallLimit}) {
            if (limit.count == 0) continue;
            const std::vector<Post> posts = SplitIntoPosts(taggedStructure, rules, taggedBody, limit);
            (limit == kSmallLimit ? figures.smallPosts : figures.posts) += static_cast<std::int64_t>(posts.size());
            for (const Post& post : posts) EXPECT_LE(PostLength(post.whole(), limit.unit), limit.count);
        }
    }
    EXPECT_EQ(figures.wrong, 0);
    EXPECT_GT(figures.documents, 100);
    std::cout << forum.dialect << ": " << figures.documents << " documents, " << figures.characters
              << " non-blank characters: " << figures.body << " in the body size (untagged), " << figures.bigger
              << " bigger, " << figures.smaller << " smaller, " << figures.wrong << " wrong; " << figures.posts
              << " posts at the forum's limit, " << figures.smallPosts << " at 2000 characters\n";
}

class DialectStructureCorpusTest : public ::testing::TestWithParam<StructureNotation> {};

// Every preset, structure included: its block and link tags nest as the forum reads them
// (rows in tables, cells in rows, items in lists, nothing of the structure inside a character
// tag or a link, no text or lost cell straight in a row), not only its character tags.
TEST_P(DialectStructureCorpusTest, BlockTagsNestAsTheForumReadsThem) {
    const StructureNotation& forum = GetParam();
    const TTextsToFind rules = LoadPreset(forum.dialect);
    int documents = 0;
    for (const fs::path& path : CorpusDocuments()) {
        SCOPED_TRACE(path.filename().string());
        std::optional<RichText> loaded = LoadCorpusDocument(path);
        if (!loaded) continue;
        RichText& document = *loaded;
        // A preset without an escape (Nexus Mods) leaves the document's own brackets for the
        // forum to read as tags.
        if (rules.options.escape.empty() && document.Text().find(u'[') != std::u16string::npos) continue;
        ++documents;
        Scanned(document, rules);
        EXPECT_EQ(ReadStructure(Utf8ToUtf16(PlainTextExport(document)), forum).fault, "");
    }
    EXPECT_GT(documents, 100);
}

INSTANTIATE_TEST_SUITE_P(Dialects, DialectStructureCorpusTest, ::testing::ValuesIn(StructureNotations()),
                         [](const auto& info) { return info.param.dialect; });

INSTANTIATE_TEST_SUITE_P(Dialects, DialectCorpusTest, ::testing::ValuesIn(Forums()),
                         [](const auto& info) { return info.param.dialect; });

}  // namespace
}  // namespace tagwright::testing
