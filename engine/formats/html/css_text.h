// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "text/ascii_case.h"
#include "text/decimal_number.h"

namespace tagwright {

// Small text helpers for CSS and HTML attribute values, which are ASCII-case-insensitive.

inline bool IsCssSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

inline std::string_view TrimCss(std::string_view text) {
    while (!text.empty() && IsCssSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsCssSpace(text.back())) text.remove_suffix(1);
    return text;
}

inline std::string LowerCopy(std::string_view text) { return LowerAsciiCopy(text); }

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// A CSS number at the start of `text` ("12", "-1.5", ".5"); `text` keeps what follows it.
inline std::optional<double> TakeCssNumber(std::string_view& text) {
    std::string_view digits = text;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = FromCharsDecimal(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end == digits.data() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

}  // namespace tagwright
