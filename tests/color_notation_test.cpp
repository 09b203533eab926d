// SPDX-License-Identifier: MIT
#include "rules/color_notation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "errors.h"

using namespace tagwright;

namespace {

constexpr TColor Bits(std::uint32_t pattern) { return static_cast<TColor>(pattern); }

// A row: the text, and the value it reads as (nullopt: it must fail with the text untrimmed).
struct ReadCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

template <typename Read>
void CheckReads(const std::vector<ReadCase>& cases, Read read) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        if (c.expected) {
            EXPECT_EQ(read(c.text), *c.expected);
            continue;
        }
        try {
            const std::int32_t value = read(c.text);
            ADD_FAILURE() << "read as " << value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid integer value");
        }
    }
}

}  // namespace

TEST(StrToInt, ReadsTheIntegerNotationAndRejectsEverythingElse) {
    CheckReads(
        {
            {"255", 255},
            {"+255", 255},
            {"  255", 255},
            {"010", 10},  // a leading zero keeps base ten
            {"0", 0},
            {"-0", 0},
            {"000000000000000000012", 12},
            {"2147483647", INT_MAX},
            {"-2147483648", INT_MIN},
            {"-2147483640", Bits(0x80000008)},
            {"$FF", 255},
            {"$000000FF", 255},
            {"$000000000FF", 255},  // leading zeros are not significant
            {"0xff", 255},
            {"0XfF", 255},
            {"x0FF", 255},
            {"XFF", 255},
            {"  $E", 14},
            {"$FFFFFFFF", -1},
            {"$80000008", Bits(0x80000008)},
            {"$7FFFFFFF", INT_MAX},
            {"", std::nullopt},
            {"   ", std::nullopt},
            {"\t255", std::nullopt},  // only spaces are skipped
            {"255 ", std::nullopt},
            {"1 2", std::nullopt},
            {"12a", std::nullopt},
            {"14pt", std::nullopt},
            {"$", std::nullopt},
            {"0x", std::nullopt},
            {"x", std::nullopt},
            {"-", std::nullopt},
            {"+", std::nullopt},
            {"+-1", std::nullopt},
            {"- 1", std::nullopt},
            {"-$FF", std::nullopt},
            {"-0x10", std::nullopt},
            {"$-FF", std::nullopt},
            {"0x+1", std::nullopt},
            {"$FG", std::nullopt},
            {"0x0x1", std::nullopt},
            {"$100000000", std::nullopt},  // a ninth significant digit
            {"2147483648", std::nullopt},
            {"-2147483649", std::nullopt},
            {"4294967295", std::nullopt},
            {"99999999999999999999999", std::nullopt},
            {"\xEF\xBC\x91", std::nullopt},  // a full-width digit one
            {"Red", std::nullopt},
            {"clRed", std::nullopt},
        },
        StrToInt);
}

TEST(StringToColor, ReadsNamesWithAsciiCaseFoldingElseIntegers) {
    CheckReads(
        {
            {"clRed", 255},
            {"CLRED", 255},
            {"clred", 255},
            {"$FF", 255},
            {"$000000FF", 255},
            {"0xff", 255},
            {"x0FF", 255},
            {"255", 255},
            {"+255", 255},
            {"  255", 255},
            {"clWindowText", Bits(0x80000008)},
            {"clwindowtext", Bits(0x80000008)},
            {"-2147483640", Bits(0x80000008)},
            {"$80000008", Bits(0x80000008)},
            {"clBlack", 0},
            {"CL3DDKSHADOW", Bits(0x80000015)},
            {"clMoneyGreen", Bits(0x00C0DCC0)},
            {"clSkyBlue", Bits(0x00F0CAA6)},
            {"clCream", Bits(0x00F0FBFF)},
            {"clMedGray", Bits(0x00A4A0A0)},
            {"clGradientInactiveCaption", Bits(0x8000001C)},
            {"clInfoBk", Bits(0x80000018)},
            {"clNone", Bits(0x1FFFFFFF)},
            {"clDefault", Bits(0x20000000)},
            {"-2147483648", INT_MIN},
            {"Red", std::nullopt},
            {" clRed", std::nullopt},
            {"clRed ", std::nullopt},
            {"clRed\t", std::nullopt},
            {"cl Red", std::nullopt},
            {"clWindowTex", std::nullopt},
            {"clW\xC4\xB1ndowText", std::nullopt},  // dotless i does not fold to I
            {"clBlac\xE2\x84\xAA", std::nullopt},   // nor the Kelvin sign to K
            {"255 ", std::nullopt},
            {"12a", std::nullopt},
            {"", std::nullopt},
            {"-$FF", std::nullopt},
            {"-0x10", std::nullopt},
            {"$100000000", std::nullopt},
            {"2147483648", std::nullopt},
            {"4294967295", std::nullopt},
        },
        StringToColor);
}

TEST(ColorToString, WritesTheRowNameElseEightUpperCaseHexDigits) {
    const std::vector<std::pair<TColor, std::string>> cases = {
        {255, "clRed"},
        {0, "clBlack"},
        {Bits(0x80000008), "clWindowText"},
        {INT_MIN, "clScrollBar"},
        {Bits(0x1FFFFFFF), "clNone"},
        {Bits(0x20000000), "clDefault"},
        {Bits(0x80000015), "cl3DDkShadow"},
        {Bits(0x000080FF), "$000080FF"},
        {Bits(0x00563412), "$00563412"},
        {Bits(0x8000001A), "$8000001A"},
        {Bits(0x00ABCDEF), "$00ABCDEF"},
        {1, "$00000001"},
        {-1, "$FFFFFFFF"},
        {INT_MAX, "$7FFFFFFF"},
    };
    for (const auto& [color, text] : cases) {
        EXPECT_EQ(ColorToString(color), text) << color;
    }
}

TEST(ColorNameTable, HasFortyNineRowsWithUniqueNamesAndValues) {
    const auto table = ColorNameTable();
    ASSERT_EQ(table.size(), 49u);
    std::set<std::string> foldedNames;
    std::set<TColor> values;
    for (const ColorName& row : table) {
        std::string folded(row.name);
        for (char& c : folded) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_TRUE(foldedNames.insert(folded).second) << row.name;
        EXPECT_TRUE(values.insert(row.value).second) << row.name;
    }
}

TEST(ColorToString, ReadsBackToTheSameValue) {
    std::vector<TColor> values = {0, -1, INT_MIN, INT_MAX, 255, Bits(0x8000001A), Bits(0x80000019)};
    for (const ColorName& row : ColorNameTable()) {
        values.push_back(row.value);
    }
    // A spread over the whole 32-bit range, system indexes past the table included.
    for (std::uint32_t k = 0; k < 2000; ++k) {
        values.push_back(Bits(k * 2654435761u));
        values.push_back(Bits(0x80000000u | (k % 64)));
    }
    for (const TColor value : values) {
        EXPECT_EQ(StringToColor(ColorToString(value)), value) << ColorToString(value);
    }
}
