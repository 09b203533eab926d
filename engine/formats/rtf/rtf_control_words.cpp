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
    {"cell", K::Symbol, A::CellEnd, 0},
    {"cf", K::Value, A::Color, 0},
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
    {"fldinst", K::Destination, A::SkipGroup, 0},
    {"fldrslt", K::Destination, A::TextGroup, 0},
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
    {"i", K::Toggle, A::Italic, 1},
    {"info", K::Destination, A::SkipGroup, 0},
    {"ldblquote", K::Symbol, A::Character, 0x201C},
    {"line", K::Symbol, A::ParagraphBreak, 0},
    {"listtext", K::Destination, A::TextGroup, 0},
    {"loch", K::Flag, A::LowAnsi, 0},
    {"lquote", K::Symbol, A::Character, 0x2018},
    {"ltrch", K::Flag, A::LeftToRight, 0},
    {"ltrmark", K::Symbol, A::Character, 0x200E},
    {"mac", K::Flag, A::DocumentCodePage, 10000},
    {"nestcell", K::Symbol, A::CellEnd, 0},
    {"nestrow", K::Symbol, A::RowEnd, 0},
    {"nonshppict", K::Destination, A::SkipGroup, 0},
    {"object", K::Destination, A::SkipGroup, 0},
    {"page", K::Symbol, A::ParagraphBreak, 0},
    {"par", K::Symbol, A::ParagraphBreak, 0},
    {"pc", K::Flag, A::DocumentCodePage, 437},
    {"pca", K::Flag, A::DocumentCodePage, 850},
    {"pict", K::Destination, A::SkipGroup, 0},
    {"plain", K::Flag, A::Plain, 0},
    {"pntext", K::Destination, A::TextGroup, 0},
    {"qmspace", K::Symbol, A::Character, 0x2005},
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

static_assert(std::ranges::adjacent_find(kControlWords, std::ranges::greater_equal{}, &RtfControlWord::name) ==
              kControlWords.end());

// An open-addressing index over the table, built at compile time: a lookup hashes the name
// once and compares it with about one entry instead of seven in a binary search. Words
// come at almost every token, so this is the reader's hottest lookup.
constexpr std::size_t kSlotCount = 512;  // a power of two, under a quarter full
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
