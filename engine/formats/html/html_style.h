// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/html/css_color.h"
#include "formats/html/html_structure.h"
#include "model/char_format.h"
#include "model/paragraph_format.h"

namespace tagwright {

// The computed style of an element: every property we read is inherited by its children.
struct HtmlStyle {
    CharFormat format;
    bool hidden = false;        // display:none, or an element that never shows text
    bool preformatted = false;  // white-space kept as written (<pre>, white-space:pre)
};

// The default format of HTML text: what a word processor shows with no style at all.
CharFormat DefaultHtmlFormat();

// A font size: absolute in twips, or a factor of the parent's size (em, %, larger, smaller).
struct CssFontSize {
    double value = 0;
    bool relative = false;
};

// What a set of CSS declarations (or an element's own meaning) changes; unset fields leave
// the inherited value.
struct HtmlStyleChange {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeout;
    std::optional<Color> color;
    // background-color (or the color of background): what shows behind the element's text,
    // its children's too unless they have their own.
    std::optional<Color> background;
    std::optional<CssFontSize> size;
    std::optional<std::string> family;
    std::optional<bool> hidden;
    std::optional<bool> preformatted;
    // text-align: not a character's look, but resolved and inherited the same way.
    std::optional<Alignment> align;
    // list-style-type, list-style: the look of a list's or an item's marker.
    std::optional<HtmlListLook> listLook;
    // Word's mso-list ("l0 level2 lfo1"): a paragraph Word numbers, at this level.
    std::optional<std::int32_t> wordListLevel;
    // Whether the color and underline are the browser's link look (CharFormat::linkStyle).
    std::optional<bool> linkStyle;

    // Sets what `later` sets, as a later declaration overrides an earlier one.
    void merge(const HtmlStyleChange& later);
};

// The declarations of a style attribute or a style-sheet rule ("color: red; font-size: 12pt").
// Unknown properties and values that do not parse are skipped, as CSS skips them.
HtmlStyleChange ParseStyleDeclarations(std::string_view declarations);

// The size attribute of <font>: 1 to 7, or +N / -N from 3.
std::optional<CssFontSize> ParseFontSizeAttribute(std::string_view value);

// The first family of a font-family list or a face attribute, unquoted.
std::optional<std::string> FirstFontFamily(std::string_view list);

// `style` (inherited from its parent, whose size relative sizes scale) with `change` applied.
void ApplyStyleChange(const HtmlStyleChange& change, HtmlStyle& style);

}  // namespace tagwright
