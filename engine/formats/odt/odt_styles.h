// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "formats/reading/paragraph_style_kind.h"
#include "formats/reading/script_formats.h"
#include "formats/xml/xml_events.h"
#include "model/paragraph_format.h"

namespace tagwright::odt {

// style:text-properties of one style: what it sets, each script's set apart.
struct TextProps {
    struct Size {
        bool percent = false;
        double value = 0;  // twips, or percent of what the style is applied over
    };
    std::array<std::optional<bool>, 3> bold, italic;  // by ScriptClass
    std::array<std::optional<Size>, 3> size;
    std::array<std::optional<std::string>, 3> family;
    std::optional<bool> underline, strikeout, hidden;
    std::optional<Color> color;
    // fo:background-color of the text (style:text-properties), and of the area it stands on
    // (a paragraph's or a table cell's properties), which shows where the text has none; only
    // colors, as "transparent" shows what is behind.
    std::optional<Color> background, areaBackground;

    // Applies what this sets over `formats`, percentages of the sizes there.
    void applyTo(ScriptFormats& formats) const;
};

// A list style's level: the label before the first paragraph of each item.
struct ListLevel {
    bool numbered = false;
    std::u16string bullet;
    std::string format;
    std::u16string prefix, suffix;
    int start = 1;
    int displayLevels = 1;
    std::u16string followedBy = u"\t";
    std::string textStyle;
};

// The styles of an ODF document, common and automatic, by family and name, with the default
// styles; font declarations name the families that style:font-name refers to.
class Styles {
public:
    static constexpr int kListLevels = 10;
    using ListStyle = std::array<ListLevel, kListLevels>;

    // `linkLook`: the style is a word processor's look for links (IsLinkStyleName).
    TextProps& define(std::string_view family, std::string_view name, std::string_view parent, bool linkLook);
    TextProps& defaults(std::string_view family) { return defaults_[std::string(family)]; }
    ListStyle& defineList(std::string_view name) { return lists_[std::string(name)]; }
    void declareFont(std::string_view name, std::string_view family);

    // Reads style:text-properties into props.
    void readTextProperties(const XmlAttributes& attributes, TextProps& props) const;
    // Reads the background of style:paragraph-properties or style:table-cell-properties.
    static void readAreaProperties(const XmlAttributes& attributes, TextProps& props);

    // The paragraph family's default over the built-in one (12 points, automatic color).
    ScriptFormats paragraphBase() const;
    // `base` with the style named (and its parent chain) applied over it. Where the chain
    // sets a color or underline, the result has the link look when a link-look style of the
    // chain sets them and no style in front of it does.
    ScriptFormats apply(std::string_view family, std::string_view name, ScriptFormats base) const;
    const ListStyle* list(std::string_view name) const;

    // A paragraph style's fo:text-align and style:default-outline-level, set while it is read
    // and found through its parent chain.
    void setAlignment(std::string_view paragraphStyle, Alignment align);
    void setOutlineLevel(std::string_view paragraphStyle, int level);
    std::optional<Alignment> alignment(std::string_view paragraphStyle) const;
    std::optional<int> outlineLevel(std::string_view paragraphStyle) const;
    // fo:margin-top and fo:margin-bottom of style:paragraph-properties, of a paragraph style
    // or (with an empty name) of the paragraph family's default style; and a paragraph style's
    // space before and after in twips, through its parent chain, then the default style's.
    void readSpacing(const XmlAttributes& paragraphProperties, std::string_view paragraphStyle);
    std::pair<std::int32_t, std::int32_t> spacing(std::string_view paragraphStyle) const;
    // Whether a paragraph style's name makes it a quotation or code, found likewise.
    void setKind(std::string_view paragraphStyle, ParagraphStyleKind kind);
    std::optional<ParagraphStyleKind> kind(std::string_view paragraphStyle) const;

private:
    struct Entry {
        std::string parent;
        TextProps props;
        std::optional<Alignment> align;
        std::optional<int> outlineLevel;
        std::optional<ParagraphStyleKind> kind;
        bool linkLook = false;
        std::optional<std::int32_t> spaceBefore, spaceAfter;  // twips
    };
    template <typename Field>
    Field firstInChain(std::string_view paragraphStyle, Field Entry::*field) const;
    static std::string Key(std::string_view family, std::string_view name);

    std::unordered_map<std::string, Entry> styles_;
    std::unordered_map<std::string, TextProps> defaults_;
    Entry paragraphDefaults_;
    std::unordered_map<std::string, ListStyle> lists_;
    std::unordered_map<std::string, std::string> fonts_;
};

// fo:text-align as the alignment it shows; nullopt for a value that is none.
std::optional<Alignment> ParseTextAlign(std::string_view align);

}  // namespace tagwright::odt
