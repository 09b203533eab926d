#include "rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "errors.h"
#include "memo.h"

using namespace tagwright;

namespace {

const std::filesystem::path kRulesData = std::filesystem::path(TAGWRIGHT_TEST_DATA) / "rules";

TTextToFind ColorRule(std::uint32_t color, std::string tag) {
    return {.Kind = "#Color", .TagName = std::move(tag), .Color = static_cast<TColor>(color)};
}
TTextToFind FormatRule(TFontStyles style, std::string tag) {
    return {.Kind = "#Format", .TagName = std::move(tag), .Style = style};
}
TTextToFind SizeRule(std::int32_t size, std::string tag) {
    return {.Kind = "#Size", .TagName = std::move(tag), .Size = size};
}

// Every field, so that a table mismatch prints readably.
std::vector<std::string> Describe(const TTextsToFind& table) {
    std::vector<std::string> rows;
    for (const TTextToFind& r : table) {
        rows.push_back(r.Kind + " open=" + std::to_string(r.IsOpen) + " style=" + std::to_string(r.Style) +
                       " color=" + std::to_string(r.Color) + " size=" + std::to_string(r.Size) + " tag='" +
                       r.TagName + "'");
    }
    return rows;
}

std::string NotAnInteger(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

const TTextsToFind kThreeGroups = {FormatRule(fsBold, "b"), ColorRule(0x000000FF, "red"), SizeRule(14, "big")};

struct RulesFileCase {
    const char* file;
    TTextsToFind expected;
    std::string message;  // empty: loads without failure
};

// Loads a fixture into a fresh table; returns the failure message, if any.
std::string LoadInto(const std::filesystem::path& path, Memo& memo, TTextsToFind& table) {
    try {
        LoadRules(memo, table, path.string());
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(LoadRules, ReadsEachFixtureIntoTheExpectedTable) {
    const RulesFileCase cases[] = {
        {"empty.ini", {}, ""},
        {"single_break.ini", {}, ""},
        {"three_groups.ini", kThreeGroups, ""},
        {"three_groups_no_final_break.ini", kThreeGroups, ""},
        {"last_format_without_tag.ini", {SizeRule(14, "big"), FormatRule(fsBold, "")}, ""},
        {"last_size_without_value.ini", {FormatRule(fsItalic, "i"), SizeRule(0, "")}, NotAnInteger("")},
        {"last_color_without_value.ini", {ColorRule(0, "")}, NotAnInteger("")},
        // The groups after the empty line start at it and at "big": neither is a kind line.
        {"empty_line_shifts_groups.ini", {ColorRule(0x000000FF, "red")}, ""},
        // "#size", "#SIZE", " #Size", "#Size " and "#Size<tab>" are not kind lines.
        {"kind_not_exact.ini", {FormatRule(fsBold, "f")}, ""},
        // "bold", "ITALIC", "Bold " and "Underline" still make rules, which match no character.
        {"format_unknown_values.ini",
         {FormatRule(kUnknownFormatStyle, "b"), FormatRule(kUnknownFormatStyle, "i"),
          FormatRule(kUnknownFormatStyle, "b2"), FormatRule(kUnknownFormatStyle, "u")},
         ""},
        // "  14", "$E", "0xE" and "xE".
        {"size_values_read.ini",
         {SizeRule(14, "spaces"), SizeRule(14, "dollar"), SizeRule(14, "zero-x"), SizeRule(14, "x")},
         ""},
        {"size_trailing_space.ini", {SizeRule(0, "")}, NotAnInteger("14 ")},
        // Rules before a failure stay; the group after it is never read.
        {"size_unit.ini", {FormatRule(fsBold, "b"), SizeRule(0, "")}, NotAnInteger("14pt")},
        {"size_leading_tab.ini", {SizeRule(0, "")}, NotAnInteger("\t14")},
        {"size_signed_hex.ini", {SizeRule(0, "")}, NotAnInteger("-$FF")},
        {"color_not_a_name.ini", {ColorRule(0x80000008, "auto"), ColorRule(0, "")}, NotAnInteger("Red")},
        {"lf_breaks.ini", kThreeGroups, ""},
        {"cr_breaks.ini", kThreeGroups, ""},
        // Lines "#Format", "", "Bold", "", "b", "": the value is empty and "Bold" is the tag.
        {"lf_cr_breaks.ini", {FormatRule(kUnknownFormatStyle, "Bold")}, ""},
        // The mark stays in line 0, so the first group's kind line is no kind.
        {"byte_order_mark.ini", {ColorRule(0x000000FF, "red"), SizeRule(14, "big")}, ""},
        {"long_tag_line.ini", {FormatRule(fsBold, std::string(4096, 't'))}, ""},
        {"nul_mid_line.ini", {FormatRule(fsBold, "bo")}, ""},
        {"identical_groups.ini", {ColorRule(0x000000FF, "red"), ColorRule(0x000000FF, "red")}, ""},
        {"windows1252_tag.ini", {FormatRule(fsItalic, "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D")}, ""},
    };
    for (const RulesFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        Memo memo;
        TTextsToFind table;
        EXPECT_EQ(LoadInto(kRulesData / c.file, memo, table), c.message);
        EXPECT_EQ(Describe(table), Describe(c.expected));
    }
}

class LoadRulesInWorkingDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rules_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        memo_.LoadFromBytes("earlier");
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }

    // The default name, resolved against the working directory.
    std::string LoadDefault() {
        try {
            LoadRules(memo_, table_);
        } catch (const Exception& e) {
            return e.what();
        }
        return {};
    }

    void ExpectNothingLoaded() const {
        EXPECT_TRUE(table_.empty());
        EXPECT_EQ(memo_.Text(), "earlier");
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
    Memo memo_;
    TTextsToFind table_;
};

TEST_F(LoadRulesInWorkingDirectory, MissingFileOrFolderFailsToOpenFormatIni) {
    EXPECT_EQ(LoadDefault(), "Cannot open file Format.ini");
    ExpectNothingLoaded();

    std::filesystem::create_directory(dir_ / kRulesFileName);
    EXPECT_EQ(LoadDefault(), "Cannot open file Format.ini");
    ExpectNothingLoaded();
}

TEST_F(LoadRulesInWorkingDirectory, FileBeyondCapacityAddsNoRule) {
    std::ofstream(kRulesFileName, std::ios::binary) << "#Format\r\nBold\r\nb\r\n";
    std::filesystem::resize_file(kRulesFileName, Memo::kCapacityBytes + 1);
    EXPECT_EQ(LoadDefault(), "Text exceeds memo capacity");
    ExpectNothingLoaded();
}

TEST_F(LoadRulesInWorkingDirectory, ReadsFormatIniFromTheWorkingDirectory) {
    std::filesystem::copy_file(kRulesData / "three_groups.ini", kRulesFileName);
    EXPECT_EQ(LoadDefault(), "");
    EXPECT_EQ(Describe(table_), Describe(kThreeGroups));
    EXPECT_EQ(memo_.Strings(0), "#Format");
}
