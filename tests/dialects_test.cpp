// SPDX-License-Identifier: MIT
// The shipped dialects: names, where their presets are found, and the presets themselves.

#include "rules/dialects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "errors.h"
#include "model/memo.h"
#include "rules/rules.h"

using namespace tagwright;
namespace fs = std::filesystem;

namespace {

TEST(DialectsTest, NamesAndTitlesInMenuOrder) {
    std::vector<std::string> listed;
    for (const Dialect& dialect : Dialects()) {
        listed.push_back(dialect.name + " " + dialect.title);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"phpbb phpBB 3.3", "vbulletin vBulletin 5", "xenforo XenForo 2",
                                                "smf SMF 2.1", "mybb MyBB 1.8", "steam Steam"}));
}

// Tests run one folder deep in the build tree, like the programs, so they find the presets the
// build copied. Every preset writes nested tags closed by name with trimmed whitespace.
TEST(DialectsTest, EveryPresetIsFoundAndLoads) {
    for (const Dialect& dialect : Dialects()) {
        SCOPED_TRACE(dialect.name);
        const fs::path path = DialectPath(dialect.name);
        EXPECT_EQ(path.filename(), dialect.name + ".ini");
        EXPECT_EQ(path.parent_path().filename(), "dialects");
        EXPECT_TRUE(fs::is_regular_file(path));
        Memo memo;
        TTextsToFind rules;
        EXPECT_NO_THROW(LoadRules(memo, rules, path.string()));
        EXPECT_FALSE(rules.empty());
        EXPECT_TRUE(rules.options.nested);
        EXPECT_TRUE(rules.options.closeByName);
        EXPECT_TRUE(rules.options.trim);
    }
}

TEST(DialectsTest, UnknownNameNamesTheAllowedOnes) {
    for (const std::string name : {"", "phpBB", "phpbb.ini", "../phpbb"}) {
        try {
            DialectPath(name);
            ADD_FAILURE() << "no exception for '" << name << "'";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()),
                      "unknown dialect '" + name + "' (phpbb, vbulletin, xenforo, smf, mybb, steam)");
        }
    }
}

}  // namespace
