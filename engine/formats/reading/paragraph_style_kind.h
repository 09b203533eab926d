// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "model/paragraph_format.h"

namespace tagwright {

// What a paragraph style's name makes of its paragraphs beside its other properties.
enum class ParagraphStyleKind : std::uint8_t { Body, Quote, Code };

// The kind a word processor's paragraph style name stands for, compared without letter case,
// blanks, "_" and ODF's "_20_" for a blank: Word's "Quote", "Intense Quote" and "HTML
// Preformatted", LibreOffice's "Quotations", "Preformatted Text" and "Source Text", and "Code"
// and "Source Code"; any other name is body text.
ParagraphStyleKind ParagraphStyleKindNamed(std::string_view name);

// Makes `format` a quotation (of depth 1, naming nobody) or a code line as `kind` says, where
// it is neither yet.
void ApplyParagraphStyleKind(ParagraphStyleKind kind, ParagraphFormat& format);

}  // namespace tagwright
