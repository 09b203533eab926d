// SPDX-License-Identifier: MIT
#include <cstdio>
#include <string>
#include <vector>

#include "batch.h"
#include "errors.h"
#include "model/memo.h"
#include "options.h"
#include "rules/rules.h"

using namespace tagwright;

int main(int argc, char** argv) {
    cli::Options options;
    try {
        options = cli::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const cli::UsageError& error) {
        std::fprintf(stderr, "tagwright-cli: %s\nTry 'tagwright-cli --help' for more information.\n", error.what());
        return 2;
    }
    if (options.action == cli::Action::ShowHelp) {
        std::fputs(cli::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.action == cli::Action::ShowVersion) {
        std::fputs(cli::VersionText().c_str(), stdout);
        return 0;
    }
    if (options.action == cli::Action::ListDialects) {
        std::fputs(cli::DialectListText().c_str(), stdout);
        return 0;
    }
    // The rules are read once, as the window reads them (into Memo2), before any output.
    TTextsToFind rules;
    if (!options.inspect && options.tags) {
        try {
            Memo memo2;
            LoadRules(memo2, rules, options.rulesPath);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tagwright-cli: %s\n", error.what());
            return 1;
        }
    }
    PostLimit splitAt;
    if (options.split) {
        try {
            splitAt = cli::SplitLimit(options, rules);
        } catch (const cli::UsageError& error) {
            std::fprintf(stderr, "tagwright-cli: %s\nTry 'tagwright-cli --help' for more information.\n", error.what());
            return 2;
        }
    }
    return cli::Batch(options, rules, splitAt).run();
}
