// SPDX-License-Identifier: MIT
// Color and integer notation on any text: StrToInt agrees with a naive reader, StringToColor
// is a table name or else StrToInt, failures carry the exact message with the text untrimmed,
// and every value written by ColorToString reads back to itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "rules/color_notation.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> NaiveStrToInt(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    std::size_t prefix = 0;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        prefix = 2;
    } else if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
        prefix = 1;
    }
    if (prefix > 0) {
        std::string_view digits = text.substr(prefix);
        if (digits.empty()) return std::nullopt;
        std::uint64_t value = 0;
        int significant = 0;
        for (const char c : digits) {
            if (HexDigit(c) < 0) return std::nullopt;
            if (value != 0 || HexDigit(c) != 0) ++significant;
            if (significant > 8) return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(HexDigit(c));
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const bool negative = text.starts_with("-");
    if (negative || text.starts_with("+")) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::optional<tagwright::TColor> TableValue(std::string_view text) {
    for (const auto& row : tagwright::ColorNameTable()) {
        if (row.name.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < text.size() && same; ++i) same = UpperAscii(row.name[i]) == UpperAscii(text[i]);
        if (same) return row.value;
    }
    return std::nullopt;
}

template <typename Read>
std::optional<std::int32_t> Attempt(Read read, std::string_view text) {
    try {
        return read(text);
    } catch (const tagwright::EConvertError& error) {
        // what() is a C string: a NUL in the text ends the message there.
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        FUZZ_CHECK(std::string(error.what()) == message.c_str());
        return std::nullopt;
    }
}

void CheckWrittenReadsBack(tagwright::TColor color) {
    const std::string written = tagwright::ColorToString(color);
    const bool named = TableValue(written).has_value();
    FUZZ_CHECK(named || (written.size() == 9 && written[0] == '$' &&
                         written.find_first_not_of("0123456789ABCDEF", 1) == std::string::npos));
    FUZZ_CHECK(tagwright::StringToColor(written) == color);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::uint32_t pattern = 0;
    for (int i = 0; i < 4; ++i) pattern = pattern << 8 | input.byte();
    CheckWrittenReadsBack(static_cast<tagwright::TColor>(pattern));

    const std::string_view text = input.rest();
    const auto integer = Attempt(tagwright::StrToInt, text);
    FUZZ_CHECK(integer == NaiveStrToInt(text));

    const auto color = Attempt(tagwright::StringToColor, text);
    const auto named = TableValue(text);
    FUZZ_CHECK(color == (named ? named : integer));
    if (color) CheckWrittenReadsBack(*color);
    return 0;
}
