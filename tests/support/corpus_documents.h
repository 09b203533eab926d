// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "errors.h"
#include "formats/document_file.h"
#include "model/rich_text.h"

namespace tagwright::testing {

// Every document of the four corpus folders, in order of their paths.
inline std::vector<std::filesystem::path> CorpusDocuments() {
    std::vector<std::filesystem::path> documents;
    for (const char* folder : {TAGWRIGHT_CORPUS_DIR, TAGWRIGHT_DOCX_CORPUS_DIR, TAGWRIGHT_ODT_CORPUS_DIR,
                               TAGWRIGHT_HTML_CORPUS_DIR}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() != ".md") documents.push_back(entry.path());
        }
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

// The document at `path`, or none where it is one of the damaged files the corpus holds on
// purpose.
inline std::optional<RichText> LoadCorpusDocument(const std::filesystem::path& path) {
    try {
        return LoadDocumentFile(path.string());
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// Loads every document of the four corpus folders but the `excepted` file names and hands it
// to `check`, under a trace naming the file; a folder that holds none fails.
template <class Check>
void ForEveryCorpusDocument(const std::set<std::string>& excepted, Check check) {
    for (const char* folder : {TAGWRIGHT_CORPUS_DIR, TAGWRIGHT_DOCX_CORPUS_DIR, TAGWRIGHT_ODT_CORPUS_DIR,
                               TAGWRIGHT_HTML_CORPUS_DIR}) {
        std::size_t documents = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "MANIFEST.md" || excepted.contains(name)) continue;
            SCOPED_TRACE(name);
            check(LoadDocumentFile(entry.path().string()));
            ++documents;
        }
        EXPECT_GT(documents, 0u) << "no corpus documents in " << folder;
    }
}

}  // namespace tagwright::testing
