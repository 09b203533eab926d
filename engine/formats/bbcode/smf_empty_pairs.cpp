// SPDX-License-Identifier: MIT
#include "formats/bbcode/smf_empty_pairs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "text/ascii_case.h"

namespace tagwright {
namespace {

// parse_bbc(false)'s codes in SMF 2.1 but "anchor" and "td", which preparsecode lets stay empty.
constexpr std::array<std::u16string_view, 53> kTags = {
    u"abbr", u"acronym", u"attach", u"b", u"bdo", u"black", u"blue", u"br", u"center", u"chrissy", u"code",
    u"color", u"cowsay", u"email", u"flash", u"float", u"font", u"ftp", u"glow", u"green", u"hr", u"html",
    u"i", u"img", u"iurl", u"justify", u"kissy", u"left", u"li", u"list", u"ltr", u"me", u"member",
    u"move", u"nobbc", u"php", u"pre", u"quote", u"red", u"right", u"rtl", u"s", u"shadow", u"size",
    u"sub", u"sup", u"table", u"time", u"tr", u"tt", u"u", u"url", u"white"};

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\f'; }

std::u16string Lower(std::u16string_view text) { return LowerAsciiCopy(text); }

bool IsLetter(char16_t unit) { return LowerAscii(unit) >= u'a' && LowerAscii(unit) <= u'z'; }

bool IsTag(std::u16string_view name) { return std::find(kTags.begin(), kTags.end(), name) != kTags.end(); }

// The name at the start of a tag's text: letters up to a word boundary.
std::u16string_view NameOf(std::u16string_view text) {
    std::size_t end = 0;
    while (end < text.size() && IsLetter(text[end])) ++end;
    return text.substr(0, end);
}

// Behind the "[/code]" that ends a code block whose content starts at `from`, in any letter
// case; the end of the post when there is none.
std::size_t CodeEnd(std::u16string_view post, std::size_t from) {
    for (std::size_t at = post.find(u"[/", from); at != std::u16string_view::npos; at = post.find(u"[/", at + 2)) {
        if (at + 7 <= post.size() && Lower(post.substr(at, 7)) == u"[/code]") return at + 7;
    }
    return post.size();
}

struct Open {
    std::u16string name;
    std::size_t start;     // in the output
    std::size_t end;       // behind its "]"
    std::size_t lastSeen;  // the output's last non-blank unit before it, or none
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

bool MayHoldSmfEmptyPair(std::u16string_view post) {
    for (std::size_t at = post.find(u"[/"); at != std::u16string_view::npos; at = post.find(u"[/", at + 2)) {
        std::size_t before = at;
        while (before > 0 && IsBlank(post[before - 1])) --before;
        if (before == 0 || post[before - 1] != u']') continue;
        const std::size_t opening = post.rfind(u'[', before - 1);
        if (opening != std::u16string_view::npos && opening + 1 < post.size() && post[opening + 1] != u'/') return true;
    }
    return false;
}

std::u16string WithoutSmfEmptyPairs(std::u16string_view post) {
    std::u16string out;
    out.reserve(post.size());
    std::vector<Open> open;
    std::size_t lastSeen = kNone;  // the output's last non-blank unit
    std::size_t i = 0;
    while (i < post.size()) {
        const std::size_t close = post[i] == u'[' ? post.find(u']', i + 1) : std::u16string_view::npos;
        const std::size_t nextOpen = post[i] == u'[' ? post.find(u'[', i + 1) : std::u16string_view::npos;
        if (close == std::u16string_view::npos || (nextOpen != std::u16string_view::npos && nextOpen < close)) {
            if (!IsBlank(post[i])) lastSeen = out.size();
            out += post[i++];
            continue;
        }
        const std::u16string_view text = post.substr(i + 1, close - i - 1);
        const std::u16string name = Lower(NameOf(text.starts_with(u'/') ? text.substr(1) : text));
        if (text.starts_with(u'/') && text.size() == name.size() + 1 && !open.empty() && open.back().name == name &&
            (lastSeen == kNone || lastSeen < open.back().end)) {
            // Only blanks since the opening tag: the pair goes, and one blank after it.
            const Open& empty = open.back();
            lastSeen = empty.lastSeen;
            out.resize(empty.start);
            open.pop_back();
            i = close + 1;
            if (i < post.size() && IsBlank(post[i])) ++i;
            continue;
        }
        if (!text.starts_with(u'/') && name == u"code") {
            // A code block is kept whole, as SMF takes it out before and puts it back after.
            const std::size_t stop = CodeEnd(post, close + 1);
            out.append(post.substr(i, stop - i));
            lastSeen = out.size() - 1;
            i = stop;
            continue;
        }
        const std::size_t start = out.size();
        out.append(post.substr(i, close + 1 - i));
        if (!text.starts_with(u'/') && IsTag(name)) {
            open.push_back({name, start, out.size(), lastSeen});
        }
        lastSeen = out.size() - 1;
        i = close + 1;
    }
    return out;
}

}  // namespace tagwright
