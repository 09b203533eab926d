// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "formats/html/html_style.h"

namespace tagwright {

// What an element means for the run stream.
enum class HtmlElementKind {
    Inline,         // only its style
    Block,          // a paragraph of its own
    Hidden,         // never shows its content (head, script, style, ...)
    LineBreak,      // <br>
    Link,           // <a>: a link's look when it has an href
    Row,            // <tr>: a paragraph; its cells are separated by tabs
    Cell,           // <td>, <th>
    OrderedList,    // <ol>: its items are numbered
    UnorderedList,  // <ul>, <menu>, <dir>: its items are bulleted
    ListItem,       // <li>: a paragraph starting with its label
};

struct HtmlElement {
    HtmlElementKind kind = HtmlElementKind::Inline;
    HtmlStyleChange style;  // what the element shows on its own, as a word processor shows it
};

// The element of a lower-case tag name; unknown names (Word's o:p, st1:place, ...) are inline
// with no style.
const HtmlElement& FindHtmlElement(std::string_view name);

// The style of <a href> with no style of its own: underlined #0000EE, as a browser shows it.
const HtmlStyleChange& LinkStyle();

}  // namespace tagwright
