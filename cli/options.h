// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/rules.h"

namespace tagwright::cli {

// A command line the program cannot run; the message goes out with a hint to --help.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class OutputFormat { Text, Rtf, Html };

enum class Action { Run, ShowHelp, ShowVersion, ListDialects };

// The command line, checked: a Run never holds a combination the batch cannot carry out.
struct Options {
    Action action = Action::Run;
    std::vector<std::string> inputs;  // "-" is standard input; never empty for a Run
    std::string rulesPath;  // a dialect's preset with --dialect
    std::optional<std::string> outputFile;
    std::optional<std::string> outputDir;
    OutputFormat format = OutputFormat::Text;
    std::optional<std::string> fromForum;  // --from: the inputs are that forum's posts
    bool tags = true;  // tag the documents with the rules; false with --from and no rules or dialect
    bool inspect = false;
    bool quiet = false;
    bool split = false;                     // --split, or --post-limit
    std::optional<std::int64_t> postLimit;  // --post-limit, in the rules' unit
};

// Reads the arguments after the program name. Throws UsageError.
Options ParseCommandLine(const std::vector<std::string>& arguments);

// The limit --split cuts posts at: --post-limit in the unit of the rules' PostLimit, else the
// rules' own. Throws UsageError when there is none, or when the rules' tags do not nest (a cut
// must know which tags are open).
PostLimit SplitLimit(const Options& options, const TTextsToFind& rules);

// The --help text.
std::string UsageText();

// The --version text: the project's version, set in one place by the build.
std::string VersionText();

// The --dialect help text: each dialect's name and title, a line each.
std::string DialectListText();

}  // namespace tagwright::cli
