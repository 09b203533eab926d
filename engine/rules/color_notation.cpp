// SPDX-License-Identifier: MIT
#include "rules/color_notation.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "errors.h"

namespace tagwright {
namespace {

constexpr TColor Bits(std::uint32_t pattern) { return static_cast<TColor>(pattern); }

constexpr std::array<ColorName, 49> kColorNames = {{
    {"clBlack", Bits(0x00000000)},
    {"clMaroon", Bits(0x00000080)},
    {"clGreen", Bits(0x00008000)},
    {"clOlive", Bits(0x00008080)},
    {"clNavy", Bits(0x00800000)},
    {"clPurple", Bits(0x00800080)},
    {"clTeal", Bits(0x00808000)},
    {"clGray", Bits(0x00808080)},
    {"clSilver", Bits(0x00C0C0C0)},
    {"clRed", Bits(0x000000FF)},
    {"clLime", Bits(0x0000FF00)},
    {"clYellow", Bits(0x0000FFFF)},
    {"clBlue", Bits(0x00FF0000)},
    {"clFuchsia", Bits(0x00FF00FF)},
    {"clAqua", Bits(0x00FFFF00)},
    {"clWhite", Bits(0x00FFFFFF)},
    {"clMoneyGreen", Bits(0x00C0DCC0)},
    {"clSkyBlue", Bits(0x00F0CAA6)},
    {"clCream", Bits(0x00F0FBFF)},
    {"clMedGray", Bits(0x00A4A0A0)},
    {"clActiveBorder", Bits(0x8000000A)},
    {"clActiveCaption", Bits(0x80000002)},
    {"clAppWorkSpace", Bits(0x8000000C)},
    {"clBackground", Bits(0x80000001)},
    {"clBtnFace", Bits(0x8000000F)},
    {"clBtnHighlight", Bits(0x80000014)},
    {"clBtnShadow", Bits(0x80000010)},
    {"clBtnText", Bits(0x80000012)},
    {"clCaptionText", Bits(0x80000009)},
    {"clDefault", Bits(0x20000000)},
    {"clGradientActiveCaption", Bits(0x8000001B)},
    {"clGradientInactiveCaption", Bits(0x8000001C)},
    {"clGrayText", Bits(0x80000011)},
    {"clHighlight", Bits(0x8000000D)},
    {"clHighlightText", Bits(0x8000000E)},
    {"clInactiveBorder", Bits(0x8000000B)},
    {"clInactiveCaption", Bits(0x80000003)},
    {"clInactiveCaptionText", Bits(0x80000013)},
    {"clInfoBk", Bits(0x80000018)},
    {"clInfoText", Bits(0x80000017)},
    {"clMenu", Bits(0x80000004)},
    {"clMenuText", Bits(0x80000007)},
    {"clNone", Bits(0x1FFFFFFF)},
    {"clScrollBar", Bits(0x80000000)},
    {"cl3DDkShadow", Bits(0x80000015)},
    {"cl3DLight", Bits(0x80000016)},
    {"clWindow", Bits(0x80000005)},
    {"clWindowFrame", Bits(0x80000006)},
    {"clWindowText", Bits(0x80000008)},
}};

// Only a-z fold; every other byte, UTF-8 sequences included, must match exactly.
char FoldAsciiLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool NameMatches(std::string_view name, std::string_view text) {
    if (name.size() != text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (FoldAsciiLetter(name[i]) != FoldAsciiLetter(text[i])) {
            return false;
        }
    }
    return true;
}

std::optional<unsigned> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// One or more hex digits, leading zeros free, at most 8 significant: the 32-bit pattern.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    constexpr int kMaxSignificantDigits = 8;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        if (significant > 0 || *digit != 0) {
            if (++significant > kMaxSignificantDigits) {
                return std::nullopt;
            }
        }
        pattern = (pattern << 4) | *digit;
    }
    return static_cast<std::int32_t>(pattern);
}

// An optional sign directly followed by decimal digits, in the signed 32-bit range.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The magnitude is capped one past the largest allowed, so long digit runs cannot overflow.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = std::min(magnitude * 10 + (c - '0'), kLimit + 1);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < -kLimit || value > kLimit - 1) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const std::size_t firstNonSpace = text.find_first_not_of(' ');
    if (firstNonSpace == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(firstNonSpace);
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return ParseHex(text.substr(2));
    }
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return ParseHex(text.substr(1));
    }
    return ParseDecimal(text);
}

}  // namespace

std::span<const ColorName> ColorNameTable() { return kColorNames; }

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = ParseInteger(text)) {
        return *value;
    }
    throw EConvertError(std::string(text));
}

TColor StringToColor(std::string_view text) {
    for (const ColorName& row : kColorNames) {
        if (NameMatches(row.name, text)) {
            return row.value;
        }
    }
    return StrToInt(text);
}

std::string ColorToString(TColor color) {
    for (const ColorName& row : kColorNames) {
        if (row.value == color) {
            return std::string(row.name);
        }
    }
    char hex[10];
    std::snprintf(hex, sizeof hex, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(color)));
    return hex;
}

}  // namespace tagwright
