// SPDX-License-Identifier: MIT
#include "batch.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "errors.h"
#include "files/write_keeping_old.h"
#include "formats/document_file.h"
#include "formats/html/html_writer.h"
#include "formats/plain/plain_text_export.h"
#include "formats/rtf/rtf_writer.h"
#include "inspect.h"
#include "model/memo.h"
#include "model/rich_text.h"
#include "formats/bbcode/post_split.h"
#include "scan/attribute_lookahead.h"
#include "scan/body_size.h"
#include "scan/tag_scan.h"
#include "standard_streams.h"

namespace tagwright::cli {
namespace {

namespace fs = std::filesystem;

// Between two posts on standard output: a line holding the byte 0xFF, which never occurs in
// UTF-8, so no document's text can make that line. The break in front of it is the separator's.
constexpr const char* kPostSeparator = "\n\xFF\n";

RichText LoadInput(const Options& options, const std::string& input) {
    if (options.fromForum) {
        return input == "-" ? ReadForumPostDocument(ReadStandardInput(), *options.fromForum)
                            : LoadForumPostFile(input, *options.fromForum);
    }
    return input == "-" ? ReadDocument(ReadStandardInput(), "(standard input)") : LoadDocumentFile(input);
}

const char* ExtensionFor(const Options& options) {
    if (options.inspect) {
        return ".jsonl";
    }
    switch (options.format) {
        case OutputFormat::Rtf: return ".rtf";
        case OutputFormat::Html: return ".html";
        case OutputFormat::Text: break;
    }
    return ".txt";
}

bool ShowsProgress(const Options& options) {
    return !options.quiet && options.inputs.size() > 1 && isatty(STDERR_FILENO) == 1;
}

}  // namespace

Batch::Batch(const Options& options, const TTextsToFind& rules, PostLimit splitAt)
    : options_(options), rules_(rules), splitAt_(splitAt), progress_(options.inputs.size(), ShowsProgress(options)) {}

int Batch::run() {
    if (options_.outputDir) {
        // A missing folder is made; one that cannot be made shows up as each file's create error.
        std::error_code ignored;
        fs::create_directories(*options_.outputDir, ignored);
    }
    for (std::size_t i = 0; i < options_.inputs.size(); ++i) {
        progress_.update(i);
        process(options_.inputs[i]);
    }
    progress_.update(options_.inputs.size());
    progress_.finish();
    return failed_ ? 1 : 0;
}

void Batch::process(const std::string& input) {
    try {
        const std::string outputPath = outputPathFor(input);
        if (splitAt_.count > 0) {
            writePosts(input);
        } else if (outputPath.empty() && !options_.inspect && options_.format == OutputFormat::Text) {
            // Plain text goes out piece by piece: the whole text would be the largest thing
            // the program holds, and standard output needs none of it kept.
            RichText document = LoadInput(options_, input);
            if (options_.tags) TagDocument(document, rules_);
            WritePlainTextExport(document, WriteStandardOutput);
        } else if (outputPath.empty()) {
            WriteStandardOutput(resultFor(input));
        } else {
            writeResult(input, outputPath, resultFor(input));
        }
    } catch (const std::bad_alloc&) {
        reportError("Out of memory reading " + input);
    } catch (const std::exception& error) {
        reportError(error.what());
    }
}

std::string Batch::resultFor(const std::string& input) const {
    RichText document = LoadInput(options_, input);
    if (options_.inspect) {
        return InspectRuns(document);
    }
    if (options_.tags) TagDocument(document, rules_);
    switch (options_.format) {
        case OutputFormat::Rtf: return WriteRtf(document);
        case OutputFormat::Html: return WriteHtml(document);
        case OutputFormat::Text: break;
    }
    return PlainTextExport(document);
}

void Batch::writeResult(const std::string& input, const std::string& outputPath, const std::string& result) {
    if (options_.outputDir && isInput(outputPath)) {
        reportError("Cannot create file " + outputPath + " (it would overwrite an input)");
    } else if (const std::string* earlier = options_.outputDir ? earlierResultAt(outputPath, input) : nullptr) {
        reportError("Cannot create file " + outputPath + " for " + input + " (it would overwrite the result of " + *earlier +
                    ")");
    } else {
        WriteFileKeepingOld(outputPath, result);
        writtenResults_.try_emplace(outputPath, input);
    }
}

void Batch::writePosts(const std::string& input) {
    RichText document = LoadInput(options_, input);
    TagDocument(document, rules_);
    // Sizes are read back with the base the Preview takes, so both find the same tags.
    AttributeLookahead runs(document, /*readText=*/true);
    const std::vector<Post> posts = SplitIntoPosts(PlainTextExport(document), rules_, BodySize(runs), splitAt_);
    if (!options_.outputDir) {
        std::string joined;
        for (std::size_t i = 0; i < posts.size(); ++i) joined += (i == 0 ? "" : kPostSeparator) + posts[i].whole();
        if (options_.outputFile) {
            writeResult(input, *options_.outputFile, joined);
        } else {
            WriteStandardOutput(joined);
        }
        return;
    }
    const fs::path stem = fs::path(*options_.outputDir) / fs::path(input).filename().stem();
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const std::string number = posts.size() == 1 ? "" : "." + std::to_string(i + 1);
        writeResult(input, fs::path(stem).concat(number + ".txt").string(), posts[i].whole());
    }
}

std::string Batch::outputPathFor(const std::string& input) const {
    if (options_.outputFile) {
        return *options_.outputFile;
    }
    if (options_.outputDir) {
        const fs::path name = fs::path(input).filename().stem();
        return (fs::path(*options_.outputDir) / name).concat(ExtensionFor(options_)).string();
    }
    return {};
}

bool Batch::isInput(const std::string& path) const {
    std::error_code notFound;
    for (const std::string& input : options_.inputs) {
        if (fs::equivalent(path, input, notFound)) {
            return true;
        }
    }
    return false;
}

const std::string* Batch::earlierResultAt(const std::string& outputPath, const std::string& input) const {
    const auto written = writtenResults_.find(outputPath);
    std::error_code notFound;
    if (written == writtenResults_.end() || fs::equivalent(written->second, input, notFound)) {
        return nullptr;  // the same file named twice gives the same result
    }
    return &written->second;
}

void Batch::reportError(const std::string& message) {
    progress_.clearLine();
    std::fprintf(stderr, "tagwright-cli: %s\n", message.c_str());
    failed_ = true;
}

}  // namespace tagwright::cli
