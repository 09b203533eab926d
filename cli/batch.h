#pragma once

#include <map>
#include <string>

#include "options.h"
#include "progress.h"
#include "rules.h"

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
    // With --output-dir, the input an earlier input's result took outputPath for, if any; the
    // first input to name an output keeps it, so two inputs of one name never overwrite each other.
    const std::string* claimOutput(const std::string& outputPath, const std::string& input);
    void reportError(const std::string& message);

    const Options& options_;
    const TTextsToFind& rules_;
    Progress progress_;
    bool failed_ = false;
    std::map<std::string, std::string> outputOwners_;  // output path -> the input it is for
};

}  // namespace tagwright::cli
