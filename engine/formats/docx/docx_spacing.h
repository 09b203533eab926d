// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/reading/toggle.h"
#include "formats/xml/xml_events.h"

namespace tagwright::docx {

// The space before and after a paragraph as one level states it (w:spacing and
// w:contextualSpacing of the document defaults, a style, or the paragraph): unset fields leave
// the level below in force.
struct ParagraphSpacing {
    std::optional<std::int32_t> before, after;  // twips
    Toggle beforeAuto = Toggle::Unset;          // w:beforeAutospacing: the browser's margin instead
    Toggle afterAuto = Toggle::Unset;
    Toggle contextual = Toggle::Unset;  // no space between paragraphs of the same style

    // Reads the attributes of w:spacing.
    void read(const XmlAttributes& spacing);
    // `over` replaces what it sets.
    void overlay(const ParagraphSpacing& over);
    std::int32_t beforeTwips() const;
    std::int32_t afterTwips() const;
};

// Reads w:spacing or w:contextualSpacing (by its local name) into `spacing`; other elements
// leave it as it is.
void ReadSpacingElement(std::string_view local, const XmlAttributes& attributes, ParagraphSpacing& spacing);

}  // namespace tagwright::docx
