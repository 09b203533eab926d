// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/char_format.h"
#include "model/paragraph_format.h"

namespace tagwright {

// What a structure tag stands for; None for the tags of characters' formats.
enum class StructureTag : std::uint8_t {
    None, Link, SelfLink, Align, Heading, List, OpenItem, ClosedItem, Table, Row, Cell, Quote, Code
};

// What an opening tag does to the text it encloses.
struct TagEffect {
    TFontStyles styles = 0;
    std::optional<TColor> color{};
    std::optional<std::int32_t> heightTwips{};
    std::optional<std::string> family{};  // a font tag's family
    StructureTag structure = StructureTag::None;
    std::string link{};         // Link: the target the tag names
    // Align, Heading, List, Quote, Code: the alignment, level, list kind and style, the one
    // quotation with its author, or the code block with its language.
    ParagraphFormat block{};
};

}  // namespace tagwright
