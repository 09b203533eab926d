// SPDX-License-Identifier: MIT
// The shipped dialects: names, where their presets are found, and the presets themselves.

#include "rules/dialects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "errors.h"
#include "support/document_builder.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"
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
                                                "smf SMF 2.1", "mybb MyBB 1.8", "steam Steam",
                                                "nexusmods Nexus Mods"}));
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
                      "unknown dialect '" + name + "' (phpbb, vbulletin, xenforo, smf, mybb, steam, nexusmods)");
        }
    }
}

// Sizes through each preset against the forum's own body text: the document's body text is
// never tagged, a bigger size is shown bigger than the forum's text and a smaller one smaller,
// close sizes keep their order, and extremes are clamped to what the forum takes.
TEST(DialectsTest, SizesFollowTheForumsOwnText) {
    struct Case {
        const char* dialect;
        std::int32_t body;
        std::int32_t points;
        const char* tag;  // the opening tag in front of the word; empty: none
    };
    const Case cases[] = {
        {"phpbb", 12, 12, ""},         {"phpbb", 12, 14, "[size=117]"},   {"phpbb", 12, 10, "[size=83]"},
        {"phpbb", 12, 13, "[size=108]"}, {"phpbb", 12, 11, "[size=92]"},  {"phpbb", 12, 1638, "[size=200]"},
        {"phpbb", 12, 1, "[size=20]"}, {"phpbb", 17, 16, "[size=94]"},    {"phpbb", 17, 18, "[size=106]"},
        {"phpbb", 8, 10, "[size=125]"},
        {"vbulletin", 12, 12, ""},     {"vbulletin", 12, 14, "[SIZE=15px]"}, {"vbulletin", 12, 13, "[SIZE=14px]"},
        {"vbulletin", 12, 10, "[SIZE=11px]"}, {"vbulletin", 12, 1638, "[SIZE=72px]"}, {"vbulletin", 12, 1, "[SIZE=8px]"},
        {"vbulletin", 17, 16, "[SIZE=12px]"}, {"vbulletin", 8, 10, "[SIZE=16px]"},
        {"xenforo", 12, 12, ""},       {"xenforo", 12, 14, "[SIZE=18px]"}, {"xenforo", 12, 13, "[SIZE=16px]"},
        {"xenforo", 12, 10, "[SIZE=12px]"}, {"xenforo", 8, 10, "[SIZE=19px]"}, {"xenforo", 12, 1638, "[SIZE=36px]"},
        {"xenforo", 12, 1, "[SIZE=8px]"},
        {"smf", 12, 12, ""},           {"smf", 12, 13, "[size=11pt]"},    {"smf", 12, 14, "[size=12pt]"},
        {"smf", 12, 10, "[size=8pt]"}, {"smf", 12, 11, "[size=9pt]"},     {"smf", 8, 10, "[size=13pt]"},
        {"smf", 17, 16, "[size=9pt]"}, {"smf", 12, 1638, "[size=99pt]"},  {"smf", 12, 1, "[size=1pt]"},
        {"mybb", 17, 17, ""},          {"mybb", 17, 16, "[size=10]"},     {"mybb", 17, 18, "[size=11]"},
        {"mybb", 8, 10, "[size=13]"},  {"mybb", 12, 13, "[size=11]"},     {"mybb", 12, 14, "[size=12]"},
        {"mybb", 12, 11, "[size=10]"}, {"mybb", 12, 1638, "[size=50]"},   {"mybb", 12, 1, "[size=1]"},
        {"steam", 12, 20, ""},
        {"nexusmods", 12, 12, ""},    {"nexusmods", 12, 16, "[size=4]"}, {"nexusmods", 12, 14, "[size=4]"},
        {"nexusmods", 12, 9, "[size=2]"}, {"nexusmods", 12, 1638, "[size=7]"}, {"nexusmods", 12, 1, "[size=1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialect) + ": " + std::to_string(c.points) + " pt in a " + std::to_string(c.body) + " pt document");
        Memo memo;
        TTextsToFind rules;
        LoadRules(memo, rules, DialectPath(c.dialect));
        RichText document = tagwright::testing::documentOf({{u"body text sets the size ", tagwright::testing::format(0, c.body * 20)},
                                                 {u"word", tagwright::testing::format(0, c.points * 20)},
                                                 {u" and more body text", tagwright::testing::format(0, c.body * 20)}});
        const std::u16string untagged = document.Text();
        tagwright::testing::ScanHarness harness(document, rules);
        harness.scan.ScanAllText();
        const std::string tagged = Utf16ToUtf8(document.Text());
        if (*c.tag == '\0') {
            EXPECT_EQ(tagged, Utf16ToUtf8(untagged));
        } else {
            EXPECT_NE(tagged.find(std::string(c.tag) + "word"), std::string::npos) << tagged;
        }
    }
}

// phpBB shows the tags of one name past its 5000th in a post as text: its preset writes 5000.
TEST(DialectsTest, PhpbbWritesNoMoreTagsOfANameThanItReads) {
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath("phpbb"));
    RichText document;
    for (int i = 0; i < 5002; ++i) {
        document.text(u"x", tagwright::testing::format(fsBold));
        document.text(u" body", tagwright::testing::format());
    }
    tagwright::testing::ScanHarness harness(document, rules);
    harness.scan.ScanAllText();
    const std::string tagged = Utf16ToUtf8(document.Text());
    std::size_t opened = 0;
    for (std::size_t at = tagged.find("[b]"); at != std::string::npos; at = tagged.find("[b]", at + 1)) ++opened;
    EXPECT_EQ(opened, 5000u);
    EXPECT_TRUE(tagged.ends_with("[b]x[/b] bodyx bodyx body")) << tagged.substr(tagged.size() - 60);
}

}  // namespace
