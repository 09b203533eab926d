// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_control_words.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tagwright {
namespace {

using K = RtfKind;
using A = RtfAction;

// The one list of known words, sorted by name (byte order) so that it reads like a glossary
// and a repeated name cannot hide.
constexpr std::array kControlWords = std::to_array<RtfControlWord>({
    {"*", K::Flag, A::IgnorableMark, 0},
    {"-", K::Symbol, A::Character, 0x00AD},
    {"\\", K::Symbol, A::Character, 0x5C},
    {"_", K::Symbol, A::Character, 0x2011},
    {"ab", K::Toggle, A::AssociatedBold, 1},
    {"adeff", K::Value, A::DefaultAssociatedFont, 0},
    {"af", K::Value, A::AssociatedFont, 0},
    {"afs", K::Value, A::AssociatedFontSize, 24},
    {"ai", K::Toggle, A::AssociatedItalic, 1},
    {"annotation", K::Destination, A::SkipGroup, 0},
    {"ansi", K::Flag, A::DocumentCodePage, 1252},
    {"ansicpg", K::Value, A::DocumentCodePage, 1252},
    {"atnauthor", K::Destination, A::SkipGroup, 0},
    {"atnid", K::Destination, A::SkipGroup, 0},
    {"b", K::Toggle, A::Bold, 1},
    {"blue", K::Value, A::Blue, 0},
    {"bullet", K::Symbol, A::Character, 0x2022},
    {"cb", K::Value, A::Shading, 0},
    {"cell", K::Symbol, A::CellEnd, 0},
    {"cellx", K::Flag, A::CellDefinition, 0},
    {"cf", K::Value, A::Color, 0},
    {"chcbpat", K::Value, A::Shading, 0},
    {"chcfpat", K::Value, A::ShadingPattern, 0},
    {"chshdng", K::Value, A::ShadingPercent, 0},
    {"clcbpat", K::Value, A::CellShading, 0},
    {"clmgf", K::Flag, A::CellMerge, 1},
    {"clmrg", K::Flag, A::CellMerge, 2},
    {"clvmgf", K::Flag, A::CellMerge, 4},
    {"clvmrg", K::Flag, A::CellMerge, 8},
    {"colortbl", K::Destination, A::ColorTable, 0},
    {"cpg", K::Value, A::FontCodePage, 0},
    {"cs", K::Value, A::CharacterStyle, 0},
    {"dbch", K::Flag, A::DoubleByte, 0},
    {"deff", K::Value, A::DefaultFont, 0},
    {"do", K::Destination, A::SkipGroup, 0},
    {"ds", K::Value, A::OtherStyle, 0},
    {"emdash", K::Symbol, A::Character, 0x2014},
    {"emspace", K::Symbol, A::Character, 0x2003},
    {"endash", K::Symbol, A::Character, 0x2013},
    {"enspace", K::Symbol, A::Character, 0x2002},
    {"f", K::Value, A::Font, 0},
    {"fcharset", K::Value, A::FontCharset, 0},
    {"field", K::Destination, A::FieldGroup, 0},
    {"fldinst", K::Destination, A::FieldInstructionGroup, 0},
    {"fldrslt", K::Destination, A::FieldResultGroup, 0},
    {"fonttbl", K::Destination, A::FontTable, 0},
    {"footer", K::Destination, A::SkipGroup, 0},
    {"footerf", K::Destination, A::SkipGroup, 0},
    {"footerl", K::Destination, A::SkipGroup, 0},
    {"footerr", K::Destination, A::SkipGroup, 0},
    {"footnote", K::Destination, A::SkipGroup, 0},
    {"fs", K::Value, A::FontSize, 24},
    {"green", K::Value, A::Green, 0},
    {"header", K::Destination, A::SkipGroup, 0},
    {"headerf", K::Destination, A::SkipGroup, 0},
    {"headerl", K::Destination, A::SkipGroup, 0},
    {"headerr", K::Destination, A::SkipGroup, 0},
    {"hich", K::Flag, A::HighAnsi, 0},
    {"highlight", K::Value, A::Highlight, 0},
    {"i", K::Toggle, A::Italic, 1},
    {"ilvl", K::Value, A::ListLevel, 0},
    {"info", K::Destination, A::SkipGroup, 0},
    {"intbl", K::Flag, A::InTable, 1},
    {"itap", K::Value, A::TableDepth, 1},
    {"ldblquote", K::Symbol, A::Character, 0x201C},
    {"levelnfc", K::Value, A::LevelNumberFormat, 0},
    {"levelnfcn", K::Value, A::LevelNumberFormat, 0},
    {"levelstartat", K::Value, A::LevelStart, 1},
    {"line", K::Symbol, A::LineBreak, 0},
    {"list", K::Flag, A::ListDefinition, 0},
    {"listid", K::Value, A::ListId, 0},
    {"listlevel", K::Flag, A::ListLevelDefinition, 0},
    {"listoverridetable", K::Destination, A::ListOverrideTableGroup, 0},
    {"listtable", K::Destination, A::ListTableGroup, 0},
    {"listtext", K::Destination, A::ListLabelGroup, 0},
    {"loch", K::Flag, A::LowAnsi, 0},
    {"lquote", K::Symbol, A::Character, 0x2018},
    {"ls", K::Value, A::ListOverride, 0},
    {"ltrch", K::Flag, A::LeftToRight, 0},
    {"ltrmark", K::Symbol, A::Character, 0x200E},
    {"mac", K::Flag, A::DocumentCodePage, 10000},
    {"nestcell", K::Symbol, A::CellEnd, 0},
    {"nestrow", K::Symbol, A::RowEnd, 0},
    {"nesttableprops", K::Destination, A::NestedRowGroup, 0},
    {"nonshppict", K::Destination, A::SkipGroup, 0},
    {"object", K::Destination, A::SkipGroup, 0},
    {"outlinelevel", K::Value, A::OutlineLevel, 9},
    {"page", K::Symbol, A::ParagraphBreak, 0},
    {"par", K::Symbol, A::ParagraphBreak, 0},
    {"pard", K::Flag, A::ParagraphDefaults, 0},
    {"pc", K::Flag, A::DocumentCodePage, 437},
    {"pca", K::Flag, A::DocumentCodePage, 850},
    {"pict", K::Destination, A::SkipGroup, 0},
    {"plain", K::Flag, A::Plain, 0},
    {"pn", K::Destination, A::OldListGroup, 0},
    {"pndec", K::Flag, A::OldListStyle, 0},
    {"pnlcltr", K::Flag, A::OldListStyle, 1},
    {"pnlcrm", K::Flag, A::OldListStyle, 3},
    {"pnlvl", K::Value, A::OldListLevel, 0},
    {"pnlvlblt", K::Flag, A::OldListBullet, 1},
    {"pnlvlbody", K::Flag, A::OldListLevel, 1},
    {"pnlvlcont", K::Flag, A::OldListLevel, 0},
    {"pnstart", K::Value, A::OldListStart, 1},
    {"pntext", K::Destination, A::ListLabelGroup, 0},
    {"pnucltr", K::Flag, A::OldListStyle, 2},
    {"pnucrm", K::Flag, A::OldListStyle, 4},
    {"qc", K::Flag, A::Alignment, 1},
    {"qd", K::Flag, A::Alignment, 3},
    {"qj", K::Flag, A::Alignment, 3},
    {"ql", K::Flag, A::Alignment, 0},
    {"qmspace", K::Symbol, A::Character, 0x2005},
    {"qr", K::Flag, A::Alignment, 2},
    {"rdblquote", K::Symbol, A::Character, 0x201D},
    {"red", K::Value, A::Red, 0},
    {"row", K::Symbol, A::RowEnd, 0},
    {"rquote", K::Symbol, A::Character, 0x2019},
    {"rtlch", K::Flag, A::RightToLeft, 0},
    {"rtlmark", K::Symbol, A::Character, 0x200F},
    {"s", K::Value, A::ParagraphStyle, 0},
    {"sect", K::Symbol, A::ParagraphBreak, 0},
    {"shp", K::Destination, A::SkipGroup, 0},
    {"shppict", K::Destination, A::SkipGroup, 0},
    {"strike", K::Toggle, A::Strikeout, 1},
    {"striked", K::Toggle, A::Strikeout, 1},
    {"stylesheet", K::Destination, A::StyleSheet, 0},
    {"tab", K::Symbol, A::Character, 0x09},
    {"tc", K::Destination, A::SkipGroup, 0},
    {"trowd", K::Flag, A::RowDefaults, 0},
    {"ts", K::Value, A::OtherStyle, 0},
    {"txe", K::Destination, A::SkipGroup, 0},
    {"u", K::Value, A::UnicodeChar, 0},
    {"uc", K::Value, A::UnicodeSkip, 1},
    {"ud", K::Destination, A::TextGroup, 0},
    {"ul", K::Toggle, A::Underline, 1},
    {"uld", K::Toggle, A::Underline, 1},
    {"uldash", K::Toggle, A::Underline, 1},
    {"uldashd", K::Toggle, A::Underline, 1},
    {"uldashdd", K::Toggle, A::Underline, 1},
    {"uldb", K::Toggle, A::Underline, 1},
    {"ulhair", K::Toggle, A::Underline, 1},
    {"ulhwave", K::Toggle, A::Underline, 1},
    {"ulldash", K::Toggle, A::Underline, 1},
    {"ulnone", K::Flag, A::Underline, 0},
    {"ulth", K::Toggle, A::Underline, 1},
    {"ulthd", K::Toggle, A::Underline, 1},
    {"ulthdash", K::Toggle, A::Underline, 1},
    {"ulthdashd", K::Toggle, A::Underline, 1},
    {"ulthdashdd", K::Toggle, A::Underline, 1},
    {"ulthldash", K::Toggle, A::Underline, 1},
    {"ululdbwave", K::Toggle, A::Underline, 1},
    {"ulw", K::Toggle, A::Underline, 1},
    {"ulwave", K::Toggle, A::Underline, 1},
    {"upr", K::Destination, A::UnicodePair, 0},
    {"v", K::Toggle, A::Hidden, 1},
    {"xe", K::Destination, A::SkipGroup, 0},
    {"zwj", K::Symbol, A::Character, 0x200D},
    {"zwnj", K::Symbol, A::Character, 0x200C},
    {"{", K::Symbol, A::Character, 0x7B},
    {"}", K::Symbol, A::Character, 0x7D},
    {"~", K::Symbol, A::Character, 0x00A0},
});

static_assert(std::adjacent_find(kControlWords.begin(), kControlWords.end(),
                                 [](const RtfControlWord& a, const RtfControlWord& b) { return a.name >= b.name; }) ==
              kControlWords.end());

// An open-addressing index over the table, built at compile time: a lookup hashes the name
// once and compares it with about one entry instead of seven in a binary search. Words
// come at almost every token, so this is the reader's hottest lookup.
constexpr std::size_t kSlotCount = 1024;  // a power of two, under a quarter full
constexpr std::uint8_t kEmptySlot = 0xFF;
static_assert(kControlWords.size() < kEmptySlot && kControlWords.size() * 4 < kSlotCount);

constexpr std::size_t SlotOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return (hash ^ (hash >> 15)) & (kSlotCount - 1);
}

constexpr std::array<std::uint8_t, kSlotCount> kSlots = [] {
    std::array<std::uint8_t, kSlotCount> slots{};
    slots.fill(kEmptySlot);
    for (std::size_t i = 0; i < kControlWords.size(); ++i) {
        std::size_t slot = SlotOf(kControlWords[i].name);
        while (slots[slot] != kEmptySlot) slot = (slot + 1) & (kSlotCount - 1);
        slots[slot] = static_cast<std::uint8_t>(i);
    }
    return slots;
}();

// Words are a few letters long: comparing them here costs less than the call to memcmp that
// string_view's == makes for a length known only at run time.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

const RtfControlWord* FindControlWord(std::string_view name) {
    for (std::size_t slot = SlotOf(name);; slot = (slot + 1) & (kSlotCount - 1)) {
        const std::uint8_t index = kSlots[slot];
        if (index == kEmptySlot) return nullptr;
        if (SameName(kControlWords[index].name, name)) return &kControlWords[index];
    }
}

}  // namespace tagwright
