// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <ostream>
#include <regex>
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
//  - MyBB's regular expressions, in the order its parser applies them: quotes, code, then
//    b, u, i, s (each once over the text, the shortest pair), url, email and numeric sizes, then
//    color, named sizes, align and font again and again while they match, then lists, images.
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
    for (const char32_t c : text) result += static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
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

inline std::wstring Wide(std::u32string_view text) { return std::wstring(text.begin(), text.end()); }

inline Shown ReadMyBB(std::u32string_view post, const ForumParser& forum) {
    std::wstring text = Wide(post);
    const auto icase = std::regex::ECMAScript | std::regex::icase;
    const auto once = [&](const wchar_t* pattern, const std::wstring& replacement) {
        text = std::regex_replace(text, std::wregex(pattern, icase), replacement);
    };
    const auto repeatedly = [&](const wchar_t* pattern, const std::wstring& replacement) {
        const std::wregex re(pattern, icase);
        while (std::regex_search(text, re)) text = std::regex_replace(text, re, replacement);
    };
    const std::wstring markup(1, static_cast<wchar_t>(kMarkup));
    const auto styled = [&](TFontStyles s, const wchar_t* group) {
        return std::wstring(1, static_cast<wchar_t>(kOpenStyle + 2 * StyleIndex(s))) + group +
               std::wstring(1, static_cast<wchar_t>(kOpenStyle + 2 * StyleIndex(s) + 1));
    };
    repeatedly(LR"(\[quote(=[^\]]*)?\]([\s\S]*?)\[/quote\])", markup + L"$2" + markup);
    once(LR"(\[(code|php)\]([\s\S]*?)\[/\1\])", markup + L"$2" + markup);
    for (const auto& [name, s] : forum.styleTags) {
        once((L"\\[" + std::wstring(name.begin(), name.end()) + L"\\]([\\s\\S]*?)\\[/" + std::wstring(name.begin(), name.end()) + L"\\]").c_str(),
             styled(s, L"$1"));
    }
    once(LR"(\[hr\])", markup);
    once(LR"(\[(url|email)(=[^\]]*)?\]([\s\S]+?)\[/\1\])", markup + L"$3" + markup);
    once(LR"(\[size=([0-9+\-]+?)\]([\s\S]*?)\[/size\])", markup + L"$2" + markup);
    repeatedly(LR"(\[color=([a-zA-Z]*|#?[\da-fA-F]{3}|#?[\da-fA-F]{6})\]([\s\S]*?)\[/color\])", markup + L"$2" + markup);
    repeatedly(LR"(\[size=(xx-small|x-small|small|medium|large|x-large|xx-large)\]([\s\S]*?)\[/size\])", markup + L"$2" + markup);
    repeatedly(LR"(\[align=(left|center|right|justify)\]([\s\S]*?)\[/align\])", markup + L"$2" + markup);
    repeatedly(LR"(\[font=\s*("?)([a-z0-9 ,\-_'"]+)\1\s*\]([\s\S]*?)\[/font\])", markup + L"$3" + markup);
    once(LR"(\[list(=(a|A|i|I|1))?\]|\[/list\]|\[\*\])", markup);
    once(LR"(\[(img|video)(=[^\]]*)?\]([\s\S]*?)\[/\1\])", markup);
    return Collect(std::u32string(text.begin(), text.end()));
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
