// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_char_props.h"

namespace tagwright::rtf {

void SetScriptProp(ScriptProps& props, ScriptProp prop, std::int32_t value) {
    switch (prop) {
        case ScriptProp::Font: props.font = value; break;
        case ScriptProp::Size: props.twips = value; break;
        case ScriptProp::Bold: props.bold = value != 0; break;
        case ScriptProp::Italic: props.italic = value != 0; break;
    }
}

void ApplyStyle(CharProps& to, const CharProps& from, std::uint32_t bits) {
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        ScriptProps& target = to.scripts[s];
        const ScriptProps& source = from.scripts[s];
        if (bits & ScriptBit(s, ScriptProp::Font)) target.font = source.font;
        if (bits & ScriptBit(s, ScriptProp::Size)) target.twips = source.twips;
        if (bits & ScriptBit(s, ScriptProp::Bold)) target.bold = source.bold;
        if (bits & ScriptBit(s, ScriptProp::Italic)) target.italic = source.italic;
    }
    if (bits & kBytesFontBit) to.bytesFont = from.bytesFont;
    if (bits & kColorBit) to.color = from.color;
    if (bits & kHighlightBit) to.highlight = from.highlight;
    if (bits & kShadingBit) {
        to.shading = from.shading;
        to.shadingPattern = from.shadingPattern;
        to.shadingPercent = from.shadingPercent;
    }
    if (bits & kUnderlineBit) to.underline = from.underline;
    if (bits & kStrikeoutBit) to.strikeout = from.strikeout;
    if (bits & kHiddenBit) to.hidden = from.hidden;
}

}  // namespace tagwright::rtf
