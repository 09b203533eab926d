// SPDX-License-Identifier: MIT
// The real-world corpus of every format: each file reads without error, and holds links,
// lists and table cells wherever its MANIFEST.md says the markup for them is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "model/rich_text.h"

namespace tagwright {
namespace {

namespace fs = std::filesystem;

// Which kinds of structure a document holds.
class StructureKinds : public RunSink {
public:
    void text(std::u16string_view, const CharFormat&) override {}
    void paragraphBreak(const CharFormat&) override {}
    void link(std::string_view url) override {
        if (!url.empty()) kinds.insert("link");
    }
    void paragraphFormat(const ParagraphFormat& format) override {
        if (format.inList()) kinds.insert("list");
        if (format.inTable()) kinds.insert("cell");
        if (format.align != Alignment::Left) kinds.insert("align");
        if (format.heading > 0) kinds.insert("heading");
    }

    std::set<std::string> kinds;
};

struct Corpus {
    fs::path folder;
    // The words of a row's "Scan:" notes that say a kind of structure is marked up.
    std::vector<std::pair<std::string, std::string>> markup;  // {word, kind}
};

// Files whose markup holds no text of that kind, checked by hand: a list table or list styles
// no paragraph uses, links with no text (ODF) or anchors without a target (HTML).
const std::set<std::string> kMarkupWithoutText = {
    "word-bin-control.rtf list",     "word2013-cp1250-polish.rtf list",      "word2016-deep-bin.rtf list",
    "symphony13-style-selection.odt link", "word2003-clip-inline-styles.html link", "word2016-clip-smart-tags.html link",
};

TEST(StructureCorpus, StructureIsWhereTheManifestsSayItsMarkupIs) {
    const std::vector<Corpus> corpora = {
        {TAGWRIGHT_CORPUS_DIR, {{"HYPERLINK", "link"}, {"list", "list"}, {"table", "cell"}}},
        {TAGWRIGHT_DOCX_CORPUS_DIR, {{"hyperlink", "link"}, {"list", "list"}, {"table", "cell"}}},
        {TAGWRIGHT_ODT_CORPUS_DIR, {{"link", "link"}, {"list", "list"}, {"table", "cell"}}},
        {TAGWRIGHT_HTML_CORPUS_DIR, {{"`<a>`", "link"}, {"`<ul>`", "list"}, {"`<ol>`", "list"}, {"`<table>`", "cell"}}},
    };
    const std::regex row(R"(^\| \d+ \| `([^`]+)`.*\*Scan:\*(.*)$)");
    std::size_t files = 0;
    std::set<std::string> kindsFound;
    for (const Corpus& corpus : corpora) {
        std::ifstream manifest(corpus.folder / "MANIFEST.md");
        ASSERT_TRUE(manifest) << corpus.folder;
        for (std::string line; std::getline(manifest, line);) {
            std::smatch match;
            if (!std::regex_match(line, match, row)) continue;
            const std::string file = match[1];
            SCOPED_TRACE(file);
            ++files;
            StructureKinds found;
            LoadDocumentFile((corpus.folder / file).string()).writeRuns(found);
            kindsFound.insert(found.kinds.begin(), found.kinds.end());
            std::istringstream words(match[2].str());
            for (std::string word; words >> word;) {
                for (const auto& [marked, kind] : corpus.markup) {
                    if (word != marked || kMarkupWithoutText.contains(file + " " + kind)) continue;
                    EXPECT_TRUE(found.kinds.contains(kind)) << "no " << kind;
                }
            }
        }
    }
    EXPECT_EQ(files, 76u + 41u + 27u + 16u);
    // Alignment and headings are in no manifest's notes; the corpus has them all the same.
    EXPECT_EQ(kindsFound, (std::set<std::string>{"align", "cell", "heading", "link", "list"}));
}

}  // namespace
}  // namespace tagwright
