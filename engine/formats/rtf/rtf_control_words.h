// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace tagwright {

// How a control word's parameter is read:
//   Flag        the parameter is ignored; the action gets the table's value
//   Toggle      on without a parameter, off with 0
//   Value       the parameter, or the table's value when there is none
//   Symbol      stands for text or a break; the table's value is its character
//   Destination starts a group whose content the action says what to do with
enum class RtfKind : std::uint8_t { Flag, Toggle, Value, Symbol, Destination };

enum class RtfAction : std::uint8_t {
    // character properties
    Plain, Bold, Italic, Underline, Strikeout, Hidden, FontSize, Font, Color,
    Highlight, Shading, ShadingPattern, ShadingPercent,
    AssociatedBold, AssociatedItalic, AssociatedFontSize, AssociatedFont,
    RightToLeft, LeftToRight, LowAnsi, HighAnsi, DoubleByte,
    ParagraphStyle, CharacterStyle, OtherStyle,
    // document, font and color table settings
    DocumentCodePage, DefaultFont, DefaultAssociatedFont, FontCharset, FontCodePage, Red, Green, Blue,
    // paragraph properties and structure
    ParagraphDefaults, Alignment, ListOverride, ListLevel, OutlineLevel,
    OldListLevel, OldListBullet, OldListStyle, OldListStart,
    ListDefinition, ListLevelDefinition, ListId, LevelNumberFormat, LevelStart, OverrideNumber,
    InTable, TableDepth, RowDefaults, CellDefinition, CellMerge, CellShading,
    // Unicode
    UnicodeChar, UnicodeSkip,
    // output
    Character, ParagraphBreak, LineBreak, CellEnd, RowEnd,
    // destinations
    SkipGroup, TextGroup, ListLabelGroup, FontTable, ColorTable, StyleSheet, UnicodePair,
    ListTableGroup, ListOverrideTableGroup, OldListGroup, FieldGroup, FieldInstructionGroup, FieldResultGroup,
    NestedRowGroup,
    // "\*": the next word, if unknown, skips its group
    IgnorableMark,
};

struct RtfControlWord {
    std::string_view name;
    RtfKind kind;
    RtfAction action;
    std::int32_t value;
};

// The word's entry, or nullptr for a word the reader ignores. Control symbols are looked
// up by their one character ("~", "*", "{").
const RtfControlWord* FindControlWord(std::string_view name);

}  // namespace tagwright
