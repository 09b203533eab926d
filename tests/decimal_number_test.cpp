// SPDX-License-Identifier: MIT
// FromCharsDecimal reads what std::from_chars reads, ends where it ends and fails where it fails,
// so the CSS and ODF readers give the same numbers in the web build, whose standard library lacks
// the floating-point from_chars.
#include "text/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace tagwright;

namespace {

void ExpectSameAsFromChars(const std::string& text) {
    double expected = -7;
    double actual = -7;
    const auto wanted = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = FromCharsDecimal(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(got.ptr - text.data(), wanted.ptr - text.data()) << text;
    EXPECT_EQ(got.ec, wanted.ec) << text;
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << text;
    } else {
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << text << ": " << actual << " for " << expected;
    }
}

const char* const kTexts[] = {
    "12", "-1.5", ".5", "5.", "0", "-0", "007.250", "1e3", "1E-3", "2.5e+2", "1e", "1e+", "1.5ex",
    "12pt", "-.75in", "100%", "+1", " 1", "", "-", ".", "-.", "e5", "0x1A", "1,5", "3.14159265358979323846264",
    "0.1", "123456789012345678901234567890", "1e308", "1e309", "-1e309", "1e-320", "1e-400", "0e999",
    "inf", "-INF", "Infinity", "infinit", "nan", "NaN(123)", "nan(", "nan(x y)", "true", "9007199254740993",
};

}  // namespace

TEST(DecimalNumber, ReadsAsFromChars) {
    for (const char* text : kTexts) ExpectSameAsFromChars(text);
}
