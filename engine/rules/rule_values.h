// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "model/name_table.h"
#include "model/paragraph_format.h"

namespace tagwright {

// What a rule tags, as its group's kind line names it: the classic three, then the newer kinds
// for characters, then those for the document's structure and fonts.
enum class RuleKind : std::uint8_t {
    Color, Format, Size,
    Style, AnyColor, AnySize, AnyBackground,
    Link, Align, Heading, List, ListItem, Table, Font, FontMap, Quote, Code,
};

inline constexpr NameTable<RuleKind, 17> kRuleKindNames{{{
    {RuleKind::Color, "#Color"}, {RuleKind::Format, "#Format"}, {RuleKind::Size, "#Size"},
    {RuleKind::Style, "#Style"}, {RuleKind::AnyColor, "#AnyColor"}, {RuleKind::AnySize, "#AnySize"},
    {RuleKind::AnyBackground, "#AnyBackground"},
    {RuleKind::Link, "#Link"}, {RuleKind::Align, "#Align"}, {RuleKind::Heading, "#Heading"}, {RuleKind::List, "#List"},
    {RuleKind::ListItem, "#ListItem"}, {RuleKind::Table, "#Table"}, {RuleKind::Font, "#Font"}, {RuleKind::FontMap, "#FontMap"},
    {RuleKind::Quote, "#Quote"}, {RuleKind::Code, "#Code"},
}}};

// #Link: every link, only one whose text is its target and holds no tag, or a link to an
// e-mail address (mailto:) through the forum's own e-mail tag.
enum class LinkTarget : std::uint8_t { Any, Self, Email };
inline constexpr NameTable<LinkTarget, 3> kLinkTargetNames{
    {{{LinkTarget::Any, "any"}, {LinkTarget::Self, "self"}, {LinkTarget::Email, "email"}}}};

// #ListItem: an item's tag alone in front of it ("[*]"), or closed behind it too.
enum class ItemForm : std::uint8_t { Open, Closed };
inline constexpr NameTable<ItemForm, 2> kItemFormNames{{{{ItemForm::Open, "open"}, {ItemForm::Closed, "closed"}}}};

// #Table: the part of a table the rule tags.
enum class TablePart : std::uint8_t { Table, Row, Header, Cell };
inline constexpr NameTable<TablePart, 4> kTablePartNames{{{
    {TablePart::Table, "table"}, {TablePart::Row, "row"}, {TablePart::Header, "header"}, {TablePart::Cell, "cell"},
}}};

// #Quote and #Code: the tag of a quotation that names nobody (a code block that names no
// language), or the template of one that names its author (its language).
enum class BlockNaming : std::uint8_t { Plain, Named };
inline constexpr NameTable<BlockNaming, 2> kQuoteNamingNames{{{{BlockNaming::Plain, "plain"}, {BlockNaming::Named, "author"}}}};
inline constexpr NameTable<BlockNaming, 2> kCodeNamingNames{{{{BlockNaming::Plain, "plain"}, {BlockNaming::Named, "language"}}}};

// #List: a bullet list, or a numbered one of one style; a rules file names it by the bullet's
// name or by the number style's.
struct ListStyle {
    ListKind kind = ListKind::Bullet;
    NumberStyle numbers = NumberStyle::Decimal;  // of a numbered list

    bool operator==(const ListStyle&) const = default;
};

// #Heading: the outline levels a rule can tag, 1 to this.
inline constexpr std::int32_t kHeadingLevels = 6;

}  // namespace tagwright
