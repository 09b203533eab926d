#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "char_format.h"

namespace tagwright {

class Memo;

// One formatting rule; fields in this order.
struct TTextToFind {
    bool IsOpen = false;
    std::string Kind;     // "#Color", "#Format" or "#Size"
    std::string TagName;  // UTF-8, used as it stands between the brackets
    TFontStyles Style = 0;
    TColor Color = 0;
    std::int32_t Size = 0;
};

using TTextsToFind = std::vector<TTextToFind>;

inline constexpr const char* kRulesFileName = "Format.ini";

// The style of a "#Format" rule whose value is neither "Bold" nor "Italic": a bit that no
// character's style set has, so the rule never matches. (The empty set would instead tag every
// unstyled character, which a mistyped value almost never means.)
inline constexpr TFontStyles kUnknownFormatStyle = 0x80;
static_assert((kUnknownFormatStyle & (fsBold | fsItalic | fsUnderline | fsStrikeOut)) == 0);

// Reads the rules file into `memo` and appends its rules to `table`, in file order. A failure
// throws and keeps the rules appended before it.
void LoadRules(Memo& memo, TTextsToFind& table, const std::string& path = kRulesFileName);

// The same from lines already in `memo`.
void ParseRules(const Memo& memo, TTextsToFind& table);

}  // namespace tagwright
