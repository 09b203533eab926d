// SPDX-License-Identifier: MIT
#include "text/decimal_number.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace tagwright {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [at, last) starts with `word` in any letter case.
bool StartsWithWord(const char* at, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - at) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(at[i]) != word[i]) return false;
    }
    return true;
}

// The end of inf, infinity, nan or nan(letters, digits, _) at `at`, or nullptr.
const char* SpecialEnd(const char* at, const char* last, double& special) {
    if (StartsWithWord(at, last, "infinity")) {
        special = std::numeric_limits<double>::infinity();
        return at + 8;
    }
    if (StartsWithWord(at, last, "inf")) {
        special = std::numeric_limits<double>::infinity();
        return at + 3;
    }
    if (!StartsWithWord(at, last, "nan")) return nullptr;
    special = std::numeric_limits<double>::quiet_NaN();
    const char* end = at + 3;
    if (end == last || *end != '(') return end;
    const char* inside = end + 1;
    while (inside != last && (IsDigit(*inside) || (Lower(*inside) >= 'a' && Lower(*inside) <= 'z') || *inside == '_')) {
        ++inside;
    }
    return inside != last && *inside == ')' ? inside + 1 : end;
}

}  // namespace

std::from_chars_result FromCharsDecimal(const char* first, const char* last, double& value) {
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;
    double special = 0;
    if (const char* end = SpecialEnd(at, last, special)) {
        value = negative ? -special : special;
        return {end, std::errc()};
    }
    const char* digits = at;
    bool nonZero = false;
    std::size_t digitCount = 0;
    for (; at != last && IsDigit(*at); ++at, ++digitCount) nonZero = nonZero || *at != '0';
    if (at != last && *at == '.') {
        for (++at; at != last && IsDigit(*at); ++at, ++digitCount) nonZero = nonZero || *at != '0';
    }
    if (digitCount == 0) return {first, std::errc::invalid_argument};
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && IsDigit(*exponent)) {
            while (exponent != last && IsDigit(*exponent)) ++exponent;
            at = exponent;
        }
    }
    std::istringstream text(std::string(digits, at));
    text.imbue(std::locale::classic());
    double magnitude = 0;
    text >> magnitude;
    // Streams report both overflow and underflow as a failure with the nearest limit.
    if (!std::isfinite(magnitude) || (nonZero && (magnitude == 0 || text.fail()))) {
        return {at, std::errc::result_out_of_range};
    }
    value = negative ? -magnitude : magnitude;
    return {at, std::errc()};
}

}  // namespace tagwright
