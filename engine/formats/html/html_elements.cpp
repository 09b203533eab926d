// SPDX-License-Identifier: MIT
#include "formats/html/html_elements.h"

#include <string>
#include <unordered_map>

namespace tagwright {
namespace {

using Kind = HtmlElementKind;

HtmlStyleChange Bold() { HtmlStyleChange c; c.bold = true; return c; }
HtmlStyleChange Italic() { HtmlStyleChange c; c.italic = true; return c; }
HtmlStyleChange Underline() { HtmlStyleChange c; c.underline = true; return c; }
HtmlStyleChange Strikeout() { HtmlStyleChange c; c.strikeout = true; return c; }

// What browsers show <mark> with: a yellow background.
HtmlStyleChange Marked() {
    HtmlStyleChange c;
    c.background = Color::Rgb(0x00FFFF);
    return c;
}

HtmlStyleChange Sized(double value, bool relative) {
    HtmlStyleChange c;
    c.size = CssFontSize{value, relative};
    return c;
}

// Headings as word processors show them: bold, 24 to 7 points.
HtmlStyleChange Heading(double twips) {
    HtmlStyleChange c = Sized(twips, false);
    c.bold = true;
    return c;
}

HtmlStyleChange Monospace() {
    HtmlStyleChange c;
    c.family = "Courier New";
    return c;
}

HtmlStyleChange Preformatted() {
    HtmlStyleChange c = Monospace();
    c.size = CssFontSize{200, false};
    c.preformatted = true;
    return c;
}

std::unordered_map<std::string_view, HtmlElement> MakeElementTable() {
    std::unordered_map<std::string_view, HtmlElement> table;
    for (const std::string_view name : {"b", "strong"}) table[name] = {Kind::Inline, Bold()};
    for (const std::string_view name : {"i", "em", "cite", "var", "dfn"}) table[name] = {Kind::Inline, Italic()};
    for (const std::string_view name : {"u", "ins"}) table[name] = {Kind::Inline, Underline()};
    for (const std::string_view name : {"s", "strike", "del"}) table[name] = {Kind::Inline, Strikeout()};
    for (const std::string_view name : {"code", "tt", "kbd", "samp"}) table[name] = {Kind::Inline, Monospace()};
    table["mark"] = {Kind::Inline, Marked()};
    table["big"] = {Kind::Inline, Sized(1.2, true)};
    table["small"] = {Kind::Inline, Sized(1 / 1.2, true)};
    table["a"] = {Kind::Link, {}};
    table["br"] = {Kind::LineBreak, {}};

    for (const std::string_view name :
         {"p", "div", "blockquote", "center", "dd", "dl", "dt", "fieldset", "figcaption", "figure", "footer",
          "form", "header", "hgroup", "hr", "main", "nav", "section", "article", "aside", "caption", "details",
          "summary", "legend", "table", "body", "html"}) {
        table[name] = {Kind::Block, {}};
    }
    table["address"] = {Kind::Block, Italic()};
    for (const std::string_view name : {"pre", "listing", "xmp", "plaintext"}) table[name] = {Kind::Block, Preformatted()};
    table["h1"] = {Kind::Block, Heading(480)};
    table["h2"] = {Kind::Block, Heading(360)};
    table["h3"] = {Kind::Block, Heading(280)};
    table["h4"] = {Kind::Block, Heading(240)};
    table["h5"] = {Kind::Block, Heading(200)};
    table["h6"] = {Kind::Block, Heading(140)};

    table["tr"] = {Kind::Row, {}};
    table["td"] = {Kind::Cell, {}};
    table["th"] = {Kind::Cell, Bold()};
    table["ol"] = {Kind::OrderedList, {}};
    for (const std::string_view name : {"ul", "menu", "dir"}) table[name] = {Kind::UnorderedList, {}};
    table["li"] = {Kind::ListItem, {}};

    HtmlStyleChange hidden;
    hidden.hidden = true;
    for (const std::string_view name : {"head", "title", "script", "style", "noscript", "template", "iframe",
                                        "noembed", "noframes", "select", "datalist", "object", "xml"}) {
        table[name] = {Kind::Hidden, hidden};
    }
    return table;
}

}  // namespace

const HtmlElement& FindHtmlElement(std::string_view name) {
    static const std::unordered_map<std::string_view, HtmlElement> table = MakeElementTable();
    static const HtmlElement inlineElement;
    const auto it = table.find(name);
    return it == table.end() ? inlineElement : it->second;
}

const HtmlStyleChange& LinkStyle() {
    static const HtmlStyleChange style = [] {
        HtmlStyleChange c = Underline();
        c.color = Color::Rgb(0xEE0000);  // #0000EE, a browser's unvisited link, as 0x00BBGGRR
        c.linkStyle = true;
        return c;
    }();
    return style;
}

}  // namespace tagwright
