// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formats/rtf/rtf_char_props.h"
#include "model/char_format.h"
#include "text/code_page.h"

// What an RTF document's header defines (fonts, colors, styles, default fonts, code page) and
// what they make of a run's properties: its format and its code page.

namespace tagwright::rtf {

struct Font {
    std::string name;
    std::int32_t charset = kNoCharset;
    std::int32_t codePage = 0;  // \cpg; 0 when the charset decides
};

// The font table by font number. Every run's format and every piece of text's code page look
// a font up, so the small numbers writers use are a direct index; others go through a map.
class FontTable {
public:
    const Font* find(std::int32_t number) const {
        if (!isDirect(number)) {
            const auto it = others_.find(number);
            return it == others_.end() ? nullptr : &it->second;
        }
        const auto index = static_cast<std::size_t>(number);
        return index < direct_.size() && direct_[index] ? &*direct_[index] : nullptr;
    }
    Font* find(std::int32_t number) { return const_cast<Font*>(std::as_const(*this).find(number)); }

    // Makes `number` a font of its own, replacing an earlier entry of that number.
    void define(std::int32_t number) {
        if (!isDirect(number)) {
            others_[number] = Font{};
            return;
        }
        const auto index = static_cast<std::size_t>(number);
        if (index >= direct_.size()) direct_.resize(index + 1);
        direct_[index].emplace();
    }

private:
    static constexpr std::int32_t kDirectCount = 4096;
    static bool isDirect(std::int32_t number) { return number >= 0 && number < kDirectCount; }

    std::vector<std::optional<Font>> direct_;
    std::unordered_map<std::int32_t, Font> others_;
};


struct Style {
    CharProps props;
    std::uint32_t bits = 0;  // what the style sets
    bool linkLook = false;   // named as a link look
};

struct DocumentTables {
    int documentCodePage = kCodePageWindowsLatin1;
    std::int32_t defaultFont = 0;
    std::int32_t defaultAssociatedFont = kDocumentFont;
    FontTable fonts;
    std::vector<Color> colors;
    std::unordered_map<std::int32_t, Style> styles;  // by StyleKey

    std::int32_t resolvedFont(std::int32_t font) const { return font == kDocumentFont ? defaultFont : font; }
    int codePageOf(std::int32_t font) const;
    // What text of `script` in a group of these properties is shown with. A complex-script or
    // East Asian font left unset is the Latin one (for complex script, \adeff first). Inline:
    // called for every piece of text.
    RunProps runProps(const CharProps& props, Script script) const {
        const ScriptProps& shown = props.of(script);
        RunProps run{resolvedFont(props.of(Script::Latin).font),
                     shown.twips,
                     props.color,
                     backgroundOf(props),
                     shown.bold,
                     shown.italic,
                     props.underline,
                     props.strikeout,
                     props.linkLook && props.color == props.linkColor && props.underline == props.linkUnderline};
        if (shown.font != kDocumentFont) {
            run.font = shown.font;
        } else if (script == Script::Complex && defaultAssociatedFont != kDocumentFont) {
            run.font = defaultAssociatedFont;
        }
        return run;
    }
    CharFormat formatOf(const RunProps& run) const;
    Color colorAt(std::int32_t index) const;
    // What shows behind text of these properties: the highlight, else the shading. Inline:
    // called for every piece of text, most of which has neither.
    Color backgroundOf(const CharProps& props) const {
        if (props.highlight == 0 && props.shading == 0 && props.shadingPercent <= 0) return Color::Automatic();
        return givenBackgroundOf(props);
    }

private:
    Color givenBackgroundOf(const CharProps& props) const;
};

}  // namespace tagwright::rtf
