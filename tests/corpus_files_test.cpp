// SPDX-License-Identifier: MIT
// Every file of the real-world corpus, per folder: the folder holds exactly the files its
// MANIFEST.md lists, each is recognised as its format by content, loads with the text a word
// processor shows, and leaks none of the markup its reader skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "formats/document_format.h"
#include "support/file_bytes.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

namespace fs = std::filesystem;

struct CorpusFolder {
    const char* name;
    const char* folder;
    const char* extension;
    DocumentFormat format;
    std::vector<std::string> leaks;       // text that must never reach the document
    std::set<std::string> withoutText;  // files a word processor shows as empty
};

std::ostream& operator<<(std::ostream& out, const CorpusFolder& corpus) { return out << corpus.name; }

// The files the manifest's table names: each row starts "| N | `file` ".
std::set<std::string> ManifestFiles(const fs::path& folder) {
    std::ifstream manifest(folder / "MANIFEST.md");
    const std::regex row(R"(^\| *\d+ *\| *`([^`]+)`)");
    std::set<std::string> files;
    std::smatch match;
    for (std::string line; std::getline(manifest, line);) {
        if (std::regex_search(line, match, row)) files.insert(match[1]);
    }
    return files;
}

std::set<std::string> FolderFiles(const fs::path& folder, const std::string& extension) {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.insert(entry.path().filename().string());
    }
    return files;
}

class CorpusFiles : public ::testing::TestWithParam<CorpusFolder> {};

TEST_P(CorpusFiles, EveryListedFileLoadsWithItsText) {
    const CorpusFolder& corpus = GetParam();
    const fs::path folder = corpus.folder;
    const std::set<std::string> files = FolderFiles(folder, corpus.extension);
    ASSERT_FALSE(files.empty()) << "no corpus at " << folder;
    EXPECT_EQ(files, ManifestFiles(folder));
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const fs::path file = folder / name;
        EXPECT_EQ(DetectDocumentFormat(testing::FileBytes(file)), corpus.format);
        const std::string text = Utf16ToUtf8(LoadDocumentFile(file.string()).Text());
        EXPECT_EQ(text.find_first_not_of(" \t\r\n") == std::string::npos, corpus.withoutText.count(name) == 1);
        for (const std::string& leak : corpus.leaks) EXPECT_EQ(text.find(leak), std::string::npos) << leak;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CorpusFiles,
    ::testing::Values(
        // Picture hex and font-table names ("Name;") are skipped destinations; two files hold
        // nothing but a picture.
        CorpusFolder{"rtf", TAGWRIGHT_CORPUS_DIR, ".rtf", DocumentFormat::Rtf,
                     {"ffffffffffffffff", "Times New Roman;"}, {"png-bin.rtf", "word-bin-control.rtf"}},
        CorpusFolder{"docx", TAGWRIGHT_DOCX_CORPUS_DIR, ".docx", DocumentFormat::ZipPackage, {"<w:"}, {}},
        // One file's only paragraph is hidden by its style.
        CorpusFolder{"odt", TAGWRIGHT_ODT_CORPUS_DIR, ".odt", DocumentFormat::ZipPackage, {"<text:"},
                     {"aoo401-hidden-by-style.odt"}},
        // Style sheets, scripts, comments and Word's data islands never become text.
        CorpusFolder{"html", TAGWRIGHT_HTML_CORPUS_DIR, ".html", DocumentFormat::Html,
                     {"mso-", "@font-face", "MsoNormal", "<!--", "-->", "<![", "urn:schemas"}, {}}),
    [](const ::testing::TestParamInfo<CorpusFolder>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tagwright
