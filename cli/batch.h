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
    Batch(const Options& options, const TTextsToFind& rules);

    // Exit status: 0 when every input was written, 1 when any failed.
    int run();

private:
    void process(const std::string& input);
    std::string resultFor(const std::string& input) const;
    // Where the result of input goes; empty for standard output.
    std::string outputPathFor(const std::string& input) const;
    bool isInput(const std::string& path) const;
    // With --output-dir, the earlier input whose result was written to outputPath, unless that is
    // `input` itself: two inputs of one name never overwrite each other's result.
    const std::string* earlierResultAt(const std::string& outputPath, const std::string& input) const;
    void reportError(const std::string& message);

    const Options& options_;
    const TTextsToFind& rules_;
    Progress progress_;
    bool failed_ = false;
    std::map<std::string, std::string> writtenResults_;  // output path -> the input written there
};

}  // namespace tagwright::cli
