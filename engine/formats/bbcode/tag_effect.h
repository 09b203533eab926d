// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/char_format.h"
#include "model/paragraph_format.h"

namespace tagwright {

// What a structure tag stands for; None for the tags of characters' formats.
enum class StructureTag : std::uint8_t { None, Link, SelfLink, Align, Heading, List, OpenItem, ClosedItem, Table, Row, Cell };

// What an opening tag does to the text it encloses.
struct TagEffect {
    TFontStyles styles = 0;
    std::optional<TColor> color{};
    std::optional<std::int32_t> heightTwips{};
    std::optional<std::string> family{};  // a font tag's family
    StructureTag structure = StructureTag::None;
    std::string link{};         // Link: the target the tag names
    ParagraphFormat block{};    // Align, Heading, List: the alignment, level, or list kind and style
};

}  // namespace tagwright
