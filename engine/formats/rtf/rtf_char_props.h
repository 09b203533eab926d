// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/char_format.h"

// The character properties an RTF group carries, one set for each script, and the rules for
// which words set which scripts' properties.

namespace tagwright::rtf {

// \fs in half points: 1 point to 1638 points, the range word processors offer.
constexpr std::int32_t kMinHalfPoints = 2;
constexpr std::int32_t kMaxHalfPoints = 3276;
constexpr std::int32_t kDefaultHalfPoints = 24;
// A font number meaning "the document's default font" (\deff, or \adeff for complex script).
constexpr std::int32_t kDocumentFont = -1;

inline std::int32_t HalfPointsToTwips(std::int32_t halfPoints) {
    return std::clamp(halfPoints, kMinHalfPoints, kMaxHalfPoints) * 10;
}

enum class Script : std::uint8_t { Latin, Complex, EastAsian };
constexpr std::size_t kScriptCount = 3;

// What the text of one script is shown with.
struct ScriptProps {
    std::int32_t font = kDocumentFont;
    std::int32_t twips = kDefaultHalfPoints * 10;
    bool bold = false;
    bool italic = false;
};
enum class ScriptProp : std::uint8_t { Font, Size, Bold, Italic };
constexpr std::uint32_t kScriptPropCount = 4;

// The character properties a group carries. Word keeps a set for each script: Latin,
// complex script (Hebrew, Arabic, Indic, Thai) and East Asian. Which sets a word changes is
// decided by ScriptsOfPlainWord and ScriptsOfAssociatedWord.
struct CharProps {
    std::array<ScriptProps, kScriptCount> scripts;
    // The font the last \f named, whichever script it was for: \'hh bytes are in its code page
    // ("\rtlch\f37 \'e0" is Hebrew when font 37 is).
    std::int32_t bytesFont = kDocumentFont;
    std::int32_t color = 0;
    // Color-table indexes behind the text: \highlight, which shows over the shading
    // (\chcbpat, or \cb from older writers, the fill); 0 is none. A shading pattern
    // (\chshdng, in hundredths of a percent) of \chcfpat covers that share of the fill.
    std::int32_t highlight = 0;
    std::int32_t shading = 0;
    std::int32_t shadingPattern = 0;
    std::int32_t shadingPercent = 0;
    bool underline = false;
    bool strikeout = false;
    bool hidden = false;
    // Under a character style that is a link look (IsLinkStyleName): the color and underline
    // it left, which the text shows as the link look while it keeps them.
    bool linkLook = false;
    std::int32_t linkColor = 0;
    bool linkUnderline = false;

    ScriptProps& of(Script script) { return scripts[static_cast<std::size_t>(script)]; }
    const ScriptProps& of(Script script) const { return scripts[static_cast<std::size_t>(script)]; }
};

// The scripts whose properties a word sets, one bit for each Script.
using ScriptSet = std::uint32_t;
constexpr ScriptSet kLatinScripts = 1u << static_cast<unsigned>(Script::Latin);
constexpr ScriptSet kComplexScripts = 1u << static_cast<unsigned>(Script::Complex);
constexpr ScriptSet kEastAsianScripts = 1u << static_cast<unsigned>(Script::EastAsian);

// Which properties a style-sheet entry sets, so that applying a style changes only those:
// one bit for each script and ScriptProp, then the properties all scripts share.
constexpr std::uint32_t ScriptBit(std::size_t script, ScriptProp prop) {
    return 1u << (script * kScriptPropCount + static_cast<std::uint32_t>(prop));
}
enum PropBit : std::uint32_t {
    kColorBit = 1u << (kScriptCount * kScriptPropCount), kUnderlineBit = kColorBit << 1,
    kStrikeoutBit = kColorBit << 2, kHiddenBit = kColorBit << 3, kBytesFontBit = kColorBit << 4,
    kHighlightBit = kColorBit << 5, kShadingBit = kColorBit << 6,
};

void SetScriptProp(ScriptProps& props, ScriptProp prop, std::int32_t value);

// Copies the properties `bits` names.
void ApplyStyle(CharProps& to, const CharProps& from, std::uint32_t bits);

// Which script the associated words (\ab \ai \afs \af) set: Word writes them after
// \rtlch/\ltrch for complex script and after \dbch for East Asian text (so do OpenOffice
// and LibreOffice); after \loch and \hich, \af repeats the Latin font.
enum class AssociatedTarget : std::uint8_t { Complex, EastAsian, Latin };

// The plain words (\b \i \fs) set Latin and East Asian text, except after \rtlch, where Word
// 2002 and older write complex script's with them ("\ltrch\ab\af35 \rtlch\b\f37"). Newer Word
// always ends with \ltrch before them.
inline ScriptSet ScriptsOfPlainWord(bool rightToLeft) {
    return rightToLeft ? kComplexScripts : kLatinScripts | kEastAsianScripts;
}

// The associated words (\ab \ai \afs \af) set complex script, or East Asian text after \dbch.
inline ScriptSet ScriptsOfAssociatedWord(AssociatedTarget target) {
    return target == AssociatedTarget::EastAsian ? kEastAsianScripts : kComplexScripts;
}

// What one run is shown with; CharFormat is built from it only when the run is emitted.
struct RunProps {
    std::int32_t font = 0;
    std::int32_t twips = 0;
    std::int32_t color = 0;
    Color background;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool linkStyle = false;
    TextRole role = TextRole::Body;
    bool operator==(const RunProps&) const = default;
};

// Script of a character that is not neutral; neutral ones (ASCII spaces, digits,
// punctuation) follow the run's direction.
inline bool IsNeutral(char16_t u) { return u < 0x80 && !((u | 0x20) >= 'a' && (u | 0x20) <= 'z'); }
// Inline: asked of every character.
inline Script ScriptOf(char16_t u) {
    if (u < 0x0590) return Script::Latin;
    if (u <= 0x0EFF || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF)) return Script::Complex;
    if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7AF) ||
        (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF)) {
        return Script::EastAsian;
    }
    return Script::Latin;
}

}  // namespace tagwright::rtf
