// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

#include "options.h"
#include "progress.h"
#include "rules/rules.h"

namespace tagwright::cli {

// One run of the program over its inputs: each is read, tagged (or listed with --inspect) and
// written on its own, so a failing input is reported and the others are still processed.
class Batch {
public:
    // splitAt: the limit of each post with --split; a count of 0 writes each result whole.
    Batch(const Options& options, const TTextsToFind& rules, PostLimit splitAt = {});

    // Exit status: 0 when every input was written, 1 when any failed.
    int run();

private:
    void process(const std::string& input);
    std::string resultFor(const std::string& input) const;
    // With --split: the input's result as posts, each to its own file with -d.
    void writePosts(const std::string& input);
    // Writes `result` to outputPath unless that would overwrite an input or an earlier result.
    void writeResult(const std::string& input, const std::string& outputPath, const std::string& result);
    // Where the result of input goes; empty for standard output.
    std::string outputPathFor(const std::string& input) const;
    bool isInput(const std::string& path) const;
    // With --output-dir, the earlier input whose result was written to outputPath, unless that is
    // `input` itself: two inputs of one name never overwrite each other's result.
    const std::string* earlierResultAt(const std::string& outputPath, const std::string& input) const;
    void reportError(const std::string& message);

    const Options& options_;
    const TTextsToFind& rules_;
    PostLimit splitAt_;
    Progress progress_;
    bool failed_ = false;
    std::map<std::string, std::string> writtenResults_;  // output path -> the input written there
};

}  // namespace tagwright::cli
