// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <ostream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/char_format.h"

namespace tagwright::testing {

// What a forum shows of a post: each character it shows, with the styles its tags give it.
struct Shown {
    std::u32string text;
    std::vector<TFontStyles> styles;
    bool operator==(const Shown&) const = default;
};

// The forums' tag pairing, modelled from their parsers' source, for reading what a post shows.
//  - stack parsers (phpBB's s9e/TextFormatter, SMF's parse_bbc, vBulletin, XenForo, Steam): "["
//    + optional "/" + a name the forum reads + "]", "=", ":", "/" or a blank starts a tag, which
//    ends at the next "]"; a closing tag closes the latest open tag of its name and every tag
//    opened after it, a closing tag with none open is text; an opening tag never closed still
//    is markup (it formats the rest of the post); the verbatim tag (noparse, nobbc, plain) shows
//    its content as text.
//  - MyBB's regular expressions, in the order its parser applies them: code, quotes, then
//    b, u, i, s (each once over the text, the shortest pair), url, email and numeric sizes, then
//    color, named sizes, align and font again and again while they match, then images, lists.
struct ForumParser {
    std::vector<std::string> names;       // lowercase
    std::string verbatim;                 // empty: none
    std::vector<std::pair<std::string, TFontStyles>> styleTags;
    bool regexPairs = false;              // MyBB
};

namespace forum_detail {

constexpr char32_t kOpenStyle = 0xE000;   // + 2 * style bit index: opens; + 1: closes
constexpr char32_t kMarkup = 0xE100;      // markup that shows no text of its own (a span, a box)

inline std::string Lower(std::u32string_view text) {
    std::string result;
    // One character each, so that positions match; what is not ASCII matches no tag name.
    for (const char32_t c : text) result += c >= 0x80 ? '\x7F' : static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
    return result;
}

inline bool IsNameChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'-' || c == U'_';
}

inline int StyleIndex(TFontStyles style) {
    int index = 0;
    while ((style >> index) != 1) ++index;
    return index;
}

inline Shown Collect(std::u32string_view marked) {
    Shown shown;
    int depth[8] = {};
    for (const char32_t c : marked) {
        if (c >= kOpenStyle && c < kOpenStyle + 16) {
            depth[(c - kOpenStyle) / 2] += (c - kOpenStyle) % 2 == 0 ? 1 : -1;
        } else if (c != kMarkup) {
            TFontStyles styles = 0;
            for (int i = 0; i < 8; ++i) {
                if (depth[i] > 0) styles |= static_cast<TFontStyles>(1 << i);
            }
            shown.text += c;
            shown.styles.push_back(styles);
        }
    }
    return shown;
}

inline Shown ReadStack(std::u32string_view post, const ForumParser& forum) {
    std::u32string marked;
    std::vector<std::string> open;  // names of the open tags, outermost first
    const auto style = [&](const std::string& name) -> TFontStyles {
        for (const auto& [tag, s] : forum.styleTags) {
            if (tag == name) return s;
        }
        return 0;
    };
    const auto closeTag = [&](const std::string& name) {
        const TFontStyles s = style(name);
        marked += s != 0 ? static_cast<char32_t>(kOpenStyle + 2 * StyleIndex(s) + 1) : kMarkup;
    };
    for (std::size_t i = 0; i < post.size();) {
        if (post[i] != U'[') {
            marked += post[i++];
            continue;
        }
        const bool closing = i + 1 < post.size() && post[i + 1] == U'/';
        std::size_t nameEnd = i + 1 + (closing ? 1 : 0);
        const std::size_t nameStart = nameEnd;
        if (nameEnd < post.size() && post[nameEnd] == U'*') {
            ++nameEnd;
        } else {
            while (nameEnd < post.size() && IsNameChar(post[nameEnd])) ++nameEnd;
        }
        const std::string name = Lower(post.substr(nameStart, nameEnd - nameStart));
        const std::size_t end = post.find(U']', nameEnd);
        const bool known = std::find(forum.names.begin(), forum.names.end(), name) != forum.names.end();
        const bool delimited = nameEnd < post.size() && std::u32string_view(U"]=:/ \t\n").find(post[nameEnd]) != std::u32string_view::npos;
        if (!known || !delimited || end == std::u32string_view::npos) {
            marked += post[i++];
            continue;
        }
        if (closing) {
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match == open.rend()) {
                marked += post[i++];
                continue;
            }
            const std::size_t keep = static_cast<std::size_t>(open.rend() - match) - 1;
            while (open.size() > keep) {
                closeTag(open.back());
                open.pop_back();
            }
            i = end + 1;
            continue;
        }
        if (name == forum.verbatim) {
            const std::u32string closeText = U"[/" + std::u32string(post.substr(nameStart, nameEnd - nameStart)) + U"]";
            std::size_t stop = end + 1;
            while (stop < post.size() && Lower(post.substr(stop, closeText.size())) != Lower(closeText)) ++stop;
            if (stop < post.size()) {
                marked += post.substr(end + 1, stop - end - 1);
                i = stop + closeText.size();
                continue;
            }
        }
        const TFontStyles s = style(name);
        marked += s != 0 ? static_cast<char32_t>(kOpenStyle + 2 * StyleIndex(s)) : kMarkup;
        open.push_back(name);
        i = end + 1;
    }
    return Collect(marked);
}

// The value of an opening tag a MyBB pattern takes: nullopt when it takes the tag.
using ValueTest = std::function<bool(std::optional<std::u32string_view> value)>;

inline bool EqualsIgnoringCase(std::u32string_view a, std::u32string_view b) { return a.size() == b.size() && Lower(a) == Lower(b); }

// One pass of a MyBB pattern "\[name(=value)?\](.*?)\[/name\]" as preg_replace makes it: left to
// right, an opening tag the value test accepts pairs with the first closing tag behind it (and
// none behind it ends the pass). The pair becomes `open` and `close`, or with `dropContent` the
// whole match one mark. Returns whether it replaced anything.
inline bool PairOnce(std::u32string& text, std::u32string_view name, const ValueTest& accepts, std::u32string_view open,
                     std::u32string_view close, bool dropContent = false) {
    const std::u32string closing = U"[/" + std::u32string(name) + U"]";
    std::u32string out;
    bool replaced = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool startsOpening = text[i] == U'[' && i + 1 + name.size() < text.size() &&
                                   EqualsIgnoringCase(std::u32string_view(text).substr(i + 1, name.size()), name);
        const std::size_t afterName = i + 1 + name.size();
        std::optional<std::u32string_view> value;
        std::size_t contentStart = std::u32string::npos;
        if (startsOpening && text[afterName] == U']') {
            contentStart = afterName + 1;
        } else if (startsOpening && text[afterName] == U'=') {
            const std::size_t end = text.find(U']', afterName);
            if (end != std::u32string::npos) {
                value = std::u32string_view(text).substr(afterName + 1, end - afterName - 1);
                contentStart = end + 1;
            }
        }
        std::size_t closeAt = std::u32string::npos;
        if (contentStart != std::u32string::npos && accepts(value)) {
            for (std::size_t at = contentStart; at + closing.size() <= text.size(); ++at) {
                if (EqualsIgnoringCase(std::u32string_view(text).substr(at, closing.size()), closing)) {
                    closeAt = at;
                    break;
                }
            }
            if (closeAt == std::u32string::npos) break;  // no pair behind this one either
        }
        if (closeAt == std::u32string::npos) {
            out += text[i++];
            continue;
        }
        out += open;
        if (!dropContent) out += std::u32string_view(text).substr(contentStart, closeAt - contentStart);
        out += close;
        i = closeAt + closing.size();
        replaced = true;
    }
    out += std::u32string_view(text).substr(std::min(i, text.size()));
    text = std::move(out);
    return replaced;
}

inline void PairRepeatedly(std::u32string& text, std::u32string_view name, const ValueTest& accepts) {
    const std::u32string mark(1, kMarkup);
    while (PairOnce(text, name, accepts, mark, mark)) {
    }
}

inline bool AllOf(std::u32string_view text, std::u32string_view allowed) {
    return std::all_of(text.begin(), text.end(), [&](char32_t c) { return allowed.find(c) != std::u32string_view::npos; });
}

inline Shown ReadMyBB(std::u32string_view post, const ForumParser& forum) {
    std::u32string text(post);
    const std::u32string mark(1, kMarkup);
    const ValueTest none = [](std::optional<std::u32string_view> v) { return !v; };
    const ValueTest any = [](std::optional<std::u32string_view>) { return true; };
    const ValueTest some = [](std::optional<std::u32string_view> v) { return v.has_value(); };
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u32string hex = U"0123456789abcdefABCDEF";
    for (const char32_t* name : {U"code", U"php"}) PairOnce(text, name, none, mark, mark);
    PairRepeatedly(text, U"quote", any);
    for (const auto& [name, style] : forum.styleTags) {
        const std::u32string open(1, kOpenStyle + 2 * static_cast<char32_t>(StyleIndex(style)));
        const std::u32string close(1, kOpenStyle + 2 * static_cast<char32_t>(StyleIndex(style)) + 1);
        PairOnce(text, std::u32string(name.begin(), name.end()), none, open, close);
    }
    for (std::size_t at; (at = Lower(text).find("[hr]")) != std::string::npos;) text.replace(at, 4, mark);
    for (const char32_t* name : {U"url", U"email"}) PairOnce(text, name, any, mark, mark);
    PairOnce(text, U"size", [](std::optional<std::u32string_view> v) { return v && !v->empty() && AllOf(*v, U"0123456789+-"); }, mark, mark);
    PairRepeatedly(text, U"color", [&](std::optional<std::u32string_view> v) {
        if (!v) return false;
        const std::u32string_view digits = v->starts_with(U'#') ? v->substr(1) : *v;
        return AllOf(*v, letters) || ((digits.size() == 3 || digits.size() == 6) && AllOf(digits, hex));
    });
    PairRepeatedly(text, U"size", [](std::optional<std::u32string_view> v) {
        for (const char32_t* name : {U"xx-small", U"x-small", U"small", U"medium", U"large", U"x-large", U"xx-large"}) {
            if (v && EqualsIgnoringCase(*v, name)) return true;
        }
        return false;
    });
    PairRepeatedly(text, U"align", some);
    PairRepeatedly(text, U"font", some);
    for (const char32_t* name : {U"img", U"video"}) PairOnce(text, name, any, mark, U"", true);
    for (const std::string tag : {"[list]", "[/list]", "[*]"}) {
        for (std::size_t at; (at = Lower(text).find(tag)) != std::string::npos;) text.replace(at, tag.size(), mark);
    }
    return Collect(text);
}

}  // namespace forum_detail

// The code points of UTF-16 text.
inline std::u32string CodePoints(std::u16string_view units) {
    std::u32string points;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        points += pair ? static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00)) : static_cast<char32_t>(unit);
    }
    return points;
}

inline Shown ReadPost(std::u32string_view post, const ForumParser& forum) {
    return forum.regexPairs ? forum_detail::ReadMyBB(post, forum) : forum_detail::ReadStack(post, forum);
}

struct Forum {
    std::string dialect;
    ForumParser parser;
};

inline void PrintTo(const Forum& forum, std::ostream* out) { *out << forum.dialect; }

// Each shipped dialect's forum: the tag names of its default parser, as its source or BB code
// help lists them, and how it pairs them.
inline const std::vector<Forum>& Forums() {
    static const std::vector<Forum> forums = {
        {"phpbb",
         {{"attachment", "b", "code", "color", "email", "flash", "i", "img", "list", "*", "quote", "size", "u", "url"},
          "", {{"b", fsBold}, {"i", fsItalic}, {"u", fsUnderline}}}},
        {"vbulletin",
         {{"attach", "b", "center", "code", "color", "email", "font", "h", "highlight", "hr", "html", "i", "img",
           "img2", "indent", "left", "list", "*", "node", "noparse", "page", "php", "post", "prbreak", "quote",
           "right", "size", "sub", "sup", "table", "thread", "u", "url", "user", "video"},
          "noparse", {{"b", fsBold}, {"i", fsItalic}, {"u", fsUnderline}}}},
        {"xenforo",
         {{"attach", "b", "center", "code", "color", "email", "font", "heading", "hr", "i", "icode", "img", "indent",
           "ispoiler", "justify", "left", "list", "*", "media", "plain", "quote", "right", "s", "size", "spoiler",
           "table", "u", "url", "user"},
          "plain", {{"b", fsBold}, {"i", fsItalic}, {"u", fsUnderline}, {"s", fsStrikeOut}}}},
        {"smf",
         {{"abbr", "acronym", "anchor", "attach", "b", "bdo", "br", "center", "code", "color", "email", "font", "ftp",
           "glow", "hr", "html", "i", "img", "iurl", "justify", "left", "li", "list", "ltr", "me", "member", "move",
           "nobbc", "php", "pre", "quote", "right", "rtl", "s", "shadow", "size", "sub", "sup", "table", "td", "time",
           "tr", "tt", "u", "url", "youtube"},
          "nobbc", {{"b", fsBold}, {"i", fsItalic}, {"u", fsUnderline}, {"s", fsStrikeOut}}}},
        {"mybb", {{}, "", {{"b", fsBold}, {"u", fsUnderline}, {"i", fsItalic}, {"s", fsStrikeOut}}, true}},
        {"steam",
         {{"b", "code", "h1", "h2", "h3", "hr", "i", "img", "list", "noparse", "olist", "*", "quote", "spoiler",
           "strike", "table", "u", "url"},
          "noparse", {{"b", fsBold}, {"i", fsItalic}, {"u", fsUnderline}, {"strike", fsStrikeOut}}}},
    };
    return forums;
}

}  // namespace tagwright::testing
