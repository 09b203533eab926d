// SPDX-License-Identifier: MIT
#pragma once

#include "model/name_table.h"
#include "model/paragraph_format.h"

namespace tagwright {

// The words for a paragraph's structure, one table per enumeration: what a rules file's values,
// a forum's tags read back and the --inspect listing all say.

inline constexpr NameTable<Alignment, 4> kAlignmentNames{{{
    {Alignment::Left, "left"}, {Alignment::Center, "center"}, {Alignment::Right, "right"}, {Alignment::Justify, "justify"},
}}};

inline constexpr NameTable<ListKind, 2> kListKindNames{{{{ListKind::Bullet, "bullet"}, {ListKind::Number, "number"}}}};

inline constexpr NameTable<NumberStyle, 5> kNumberStyleNames{{{
    {NumberStyle::Decimal, "decimal"}, {NumberStyle::LowerLetter, "lower-letter"}, {NumberStyle::UpperLetter, "upper-letter"},
    {NumberStyle::LowerRoman, "lower-roman"}, {NumberStyle::UpperRoman, "upper-roman"},
}}};

}  // namespace tagwright
