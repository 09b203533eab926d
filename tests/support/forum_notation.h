// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/char_format.h"
#include "text/text_codec.h"

namespace tagwright::testing {

// What trimming leaves outside tags: space, tab, no-break space and a paragraph break's CR LF.
inline bool IsBlankOrBreak(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\u00A0' || unit == u'\r' || unit == u'\n';
}

// Each shipped dialect's notation as its forum documents it, and a small reader of that notation
// written here, independent of engine/bbcode, to check what the presets write.

// How a forum writes its tags, as its BBCode documentation gives them.
struct ForumNotation {
    std::string dialect;
    std::vector<std::pair<std::u16string, TFontStyles>> styleTags;
    std::u16string colorTag;  // empty when the forum has no color
    std::u16string sizeTag;   // empty when the forum has no size
    // The size tag's value for a size in twips, given the body size in points.
    std::function<std::string(std::int32_t twips, std::int32_t bodyPoints)> size;
    std::u16string escape;  // what stands for a literal "["; empty when nothing does
    std::u16string fontTag{};  // empty when the forum has no font tag
    std::u16string linkTag{};  // [TAG=TARGET]text[/TAG] and [TAG]TARGET[/TAG]

    TFontStyles styles() const {
        TFontStyles all = 0;
        for (const auto& [tag, style] : styleTags) all |= style;
        return all;
    }
};

inline void PrintTo(const ForumNotation& forum, std::ostream* out) { *out << forum.dialect; }

// A size on a forum's scale, from how the forum's body text relates to the document's: the
// forum's body (in hundredths of its unit) times points / body points, the nearest whole number
// on the same side of the forum's body as the size is of the document's (of two equally near,
// the one further from the body), within [low, high].
inline std::string OnForumScale(std::int32_t twips, std::int32_t bodyPoints, std::int64_t forumBodyHundredths,
                                std::int32_t low, std::int32_t high) {
    const std::int64_t points = twips / 20;
    const std::int64_t exact = forumBodyHundredths * points;  // the size times 100 * bodyPoints
    const std::int64_t per = 100 * std::int64_t{bodyPoints};
    std::int64_t value = exact / per;  // whole units at or below the exact size
    const std::int64_t rest = exact - value * per;
    if (points > bodyPoints) {
        if (2 * rest >= per) ++value;
        value = std::max(value, forumBodyHundredths / 100 + 1);
    } else {
        if (2 * rest > per) ++value;
        value = std::min(value, (forumBodyHundredths + 99) / 100 - 1);
    }
    return std::to_string(std::clamp<std::int64_t>(value, low, high));
}

inline const std::vector<ForumNotation>& Notations() {
    static const std::vector<ForumNotation> notations = {
        {"phpbb", {{u"b", fsBold}, {u"i", fsItalic}, {u"u", fsUnderline}}, u"color", u"size",
         [](std::int32_t twips, std::int32_t body) { return OnForumScale(twips, body, 10000, 20, 200); }, u"[[b][/b]", u"", u"url"},
        {"vbulletin", {{u"B", fsBold}, {u"I", fsItalic}, {u"U", fsUnderline}}, u"COLOR", u"SIZE",
         [](std::int32_t twips, std::int32_t body) { return OnForumScale(twips, body, 1300, 8, 72) + "px"; },
         u"[NOPARSE][[/NOPARSE]", u"FONT", u"URL"},
        {"xenforo", {{u"B", fsBold}, {u"I", fsItalic}, {u"U", fsUnderline}, {u"S", fsStrikeOut}}, u"COLOR", u"SIZE",
         [](std::int32_t twips, std::int32_t body) { return OnForumScale(twips, body, 1500, 8, 36) + "px"; },
         u"[PLAIN][[/PLAIN]", u"FONT", u"URL"},
        {"smf", {{u"b", fsBold}, {u"i", fsItalic}, {u"u", fsUnderline}, {u"s", fsStrikeOut}}, u"color", u"size",
         [](std::int32_t twips, std::int32_t body) { return OnForumScale(twips, body, 1000, 1, 99) + "pt"; },
         u"[nobbc][[/nobbc]", u"font", u"url"},
        {"mybb", {{u"b", fsBold}, {u"i", fsItalic}, {u"u", fsUnderline}, {u"s", fsStrikeOut}}, u"color", u"size",
         [](std::int32_t twips, std::int32_t body) { return OnForumScale(twips, body, 1050, 1, 50); },
         u"[[font=inherit][/font]", u"font", u"url"},
        {"steam", {{u"b", fsBold}, {u"i", fsItalic}, {u"u", fsUnderline}, {u"strike", fsStrikeOut}}, u"", u"",
         [](std::int32_t, std::int32_t) { return std::string(); }, u"[noparse][[/noparse]", u"", u"url"},
        {"nexusmods", {{u"b", fsBold}, {u"i", fsItalic}, {u"u", fsUnderline}, {u"s", fsStrikeOut}}, u"color", u"size",
         [](std::int32_t twips, std::int32_t body) { return OnForumScale(twips, body, 300, 1, 7); }, u"", u"font", u"url"},
    };
    return notations;
}

// What a reader of the forum sees of one non-blank character. Color, size and font are the
// tag values: empty where the text is untagged; link is the target of the link it is in.
struct Look {
    char16_t unit;
    TFontStyles style;
    std::string color;
    std::string size;
    std::string font{};
    std::string link{};
    bool operator==(const Look&) const = default;
};

inline void PrintTo(const Look& look, std::ostream* out) {
    *out << "{U+" << std::hex << int(look.unit) << std::dec << " style " << int(look.style) << " color '"
         << look.color << "' size '" << look.size << "' font '" << look.font << "' link <"
         << look.link << ">}";
}

inline std::string HexColor(const CharFormat& format) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", format.foreground.rgb & 0xFF, (format.foreground.rgb >> 8) & 0xFF,
                  (format.foreground.rgb >> 16) & 0xFF);
    return text;
}

// The small reader: tags of the forum's notation only, every closing tag closing the innermost
// open one; a link's target is the tag's value, or the link's text where the tag has none.
// Records the first fault of nesting it meets.
struct ReadBack {
    std::vector<Look> looks;
    std::string fault;
};

inline ReadBack ReadForum(std::u16string_view text, const ForumNotation& forum) {
    struct Open {
        std::u16string name;
        std::u16string value;
        std::size_t firstLook = 0;
        bool holdsText = false;
    };
    ReadBack result;
    std::vector<Open> open;
    const auto addText = [&](char16_t unit) {
        if (IsBlankOrBreak(unit)) return;
        Look look{unit, 0, "", ""};
        for (Open& tag : open) {
            tag.holdsText = true;
            for (const auto& [name, style] : forum.styleTags) {
                if (tag.name == name) look.style |= style;
            }
            if (tag.name == forum.colorTag) look.color = Utf16ToUtf8(tag.value);
            if (tag.name == forum.sizeTag) look.size = Utf16ToUtf8(tag.value);
            if (tag.name == forum.fontTag) look.font = Utf16ToUtf8(tag.value);
            if (tag.name == forum.linkTag) look.link = Utf16ToUtf8(tag.value);
        }
        result.looks.push_back(look);
    };
    const auto isTagName = [&](std::u16string_view name, bool withValue) {
        if (!name.empty() && name == forum.linkTag) return true;
        if (withValue) return !name.empty() && (name == forum.colorTag || name == forum.sizeTag || name == forum.fontTag);
        return std::any_of(forum.styleTags.begin(), forum.styleTags.end(), [&](const auto& tag) { return tag.first == name; });
    };
    const auto closeLink = [&](const Open& tag) {
        if (tag.name != forum.linkTag || !tag.value.empty()) return;
        std::u16string target;
        for (std::size_t l = tag.firstLook; l < result.looks.size(); ++l) target += result.looks[l].unit;
        for (std::size_t l = tag.firstLook; l < result.looks.size(); ++l) result.looks[l].link = Utf16ToUtf8(target);
    };
    for (std::size_t i = 0; i < text.size() && result.fault.empty();) {
        if (!forum.escape.empty() && text.substr(i).starts_with(forum.escape)) {
            addText(u'[');
            i += forum.escape.size();
            continue;
        }
        const std::size_t close = text[i] == u'[' ? text.find(u']', i) : std::u16string_view::npos;
        if (close != std::u16string_view::npos) {
            const std::u16string_view inside = text.substr(i + 1, close - i - 1);
            const std::size_t equals = inside.find(u'=');
            const std::u16string_view name = inside.substr(inside.starts_with(u'/') ? 1 : 0, equals);
            if (inside.starts_with(u'/') && (isTagName(name, false) || isTagName(name, true))) {
                if (open.empty() || open.back().name != name) {
                    result.fault = "[" + Utf16ToUtf8(inside) + "] closes no innermost tag";
                } else if (!open.back().holdsText && name != forum.linkTag) {  // a link keeps the blanks it has
                    result.fault = "[" + Utf16ToUtf8(name) + "] holds no non-blank text";
                } else {
                    closeLink(open.back());
                }
                if (!open.empty()) open.pop_back();
                i = close + 1;
                continue;
            }
            if (isTagName(name, equals != std::u16string_view::npos)) {
                open.push_back({std::u16string(name),
                                equals == std::u16string_view::npos ? u"" : std::u16string(inside.substr(equals + 1)),
                                result.looks.size()});
                i = close + 1;
                continue;
            }
        }
        addText(text[i++]);
    }
    if (result.fault.empty() && !open.empty()) result.fault = "[" + Utf16ToUtf8(open.back().name) + "] is never closed";
    return result;
}

}  // namespace tagwright::testing
