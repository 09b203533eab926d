// SPDX-License-Identifier: MIT
#include "formats/bbcode/forum_grammar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "errors.h"
#include "formats/html/css_color.h"
#include "rules/rule_values.h"
#include "text/ascii_case.h"
#include "text/text_codec.h"

// Where each forum's behaviour comes from (see the README, "Reading forum posts"):
// phpBB 3.3   phpBB/phpbb/textformatter/s9e/factory.php (the default BBCodes and their filters),
//             s9e/TextFormatter src/Parser.php (pairing: processEndTag, tags left open closed
//             at the end), parser::filter_font_size (size 1 to max_post_font_size 200).
// MyBB 1.8    inc/class_parser.php: b, i, u, s as one shortest regular-expression match each;
//             color, size, font, align "nestable" (matched again and again, inner pairs first);
//             mycode_prepare_list (lists paired by a stack, one left open runs to the end);
//             [code] and [php] taken out before any MyCode, the first line's blanks after its
//             tabs dropped (mycode_parse_code).
// SMF 2.1     Sources/Subs.php parse_bbc: the codes' 'test' patterns (size, color, font), list
//             'type' parameter, [li] and the item codes, [nobbc], open tags closed at the end.
// vBulletin 5, XenForo 2, Steam, Nexus Mods: not open source; the forms their presets write and
//             their public BB code help; tags left open are shown as text.
namespace tagwright {

enum class ForumGrammar::Kind : std::uint8_t {
    Style, Color, NamedColor, Size, Font, Url, Email, Align, Heading, List, Item, ClosedItem, Table, Plain, Quote, Code,
    Verbatim, DroppedClose
};

namespace {

// One bit per forum; a tag row names the forums that read it.
using Forum = int;
constexpr Forum Phpbb = 1, Vbulletin = 2, Xenforo = 4, Smf = 8, Mybb = 16, Steam = 32, Nexus = 64;
constexpr Forum kAll = 127;

struct ForumName {
    std::string_view name;
    Forum forum;
};
constexpr std::array<ForumName, 7> kForums = {{{"phpbb", Phpbb}, {"vbulletin", Vbulletin}, {"xenforo", Xenforo},
                                               {"smf", Smf}, {"mybb", Mybb}, {"steam", Steam}, {"nexusmods", Nexus}}};

constexpr std::int32_t kFromValue = -1;

// The longest family name read from a font tag, in UTF-16 units.
constexpr std::size_t kLongestFamily = 255;

using Kind = ForumGrammar::Kind;

struct TagRow {
    Forum forums;
    std::string_view name;
    Kind kind;
    std::int32_t parameter;
};

std::int32_t Table(TablePart part) { return static_cast<std::int32_t>(part); }
std::int32_t Aligned(Alignment align) { return static_cast<std::int32_t>(align); }

// Every default tag of the presets' forums that means something to a document.
const std::vector<TagRow>& TagRows() {
    static const std::vector<TagRow> rows = {
        {kAll, "b", Kind::Style, fsBold},
        {kAll, "i", Kind::Style, fsItalic},
        {kAll, "u", Kind::Style, fsUnderline},
        {Xenforo | Smf | Mybb | Nexus, "s", Kind::Style, fsStrikeOut},
        {Steam, "strike", Kind::Style, fsStrikeOut},
        {kAll & ~Steam, "color", Kind::Color, 0},
        {Smf, "red", Kind::NamedColor, 0x0000FF},
        {Smf, "green", Kind::NamedColor, 0x008000},
        {Smf, "blue", Kind::NamedColor, 0xFF0000},
        {Smf, "white", Kind::NamedColor, 0xFFFFFF},
        {Smf, "black", Kind::NamedColor, 0x000000},
        {kAll & ~Steam, "size", Kind::Size, 0},
        {Vbulletin | Xenforo | Smf | Mybb | Nexus, "font", Kind::Font, 0},
        {kAll, "url", Kind::Url, 0},
        {kAll & ~Steam & ~Nexus, "email", Kind::Email, 0},
        {Vbulletin | Xenforo | Smf | Nexus, "center", Kind::Align, Aligned(Alignment::Center)},
        {Vbulletin | Xenforo | Smf | Nexus, "right", Kind::Align, Aligned(Alignment::Right)},
        {Vbulletin | Xenforo | Smf, "left", Kind::Align, Aligned(Alignment::Left)},
        {Xenforo | Smf, "justify", Kind::Align, Aligned(Alignment::Justify)},
        {Mybb, "align", Kind::Align, kFromValue},
        {Xenforo, "heading", Kind::Heading, kFromValue},
        {Vbulletin, "h", Kind::Heading, kFromValue},
        {Steam, "h1", Kind::Heading, 1},
        {Steam, "h2", Kind::Heading, 2},
        {Steam, "h3", Kind::Heading, 3},
        {kAll & ~Steam, "list", Kind::List, kFromValue},
        {Steam, "list", Kind::List, static_cast<std::int32_t>(ListKind::Bullet)},
        {Steam, "olist", Kind::List, static_cast<std::int32_t>(ListKind::Number)},
        {kAll, "*", Kind::Item, 0},
        // SMF's other item codes ($itemcodes in parse_bbc); its drawn disc, square or circle is
        // a bullet like any other.
        {Smf, "@", Kind::Item, 0},
        {Smf, "+", Kind::Item, 0},
        {Smf, "x", Kind::Item, 0},
        {Smf, "#", Kind::Item, 0},
        {Smf, "o", Kind::Item, 0},
        {Smf, "0", Kind::Item, 0},
        {Phpbb, "/*", Kind::DroppedClose, 0},
        {Smf, "li", Kind::ClosedItem, 0},
        {Vbulletin | Xenforo | Smf | Steam, "table", Kind::Table, Table(TablePart::Table)},
        {Vbulletin | Xenforo | Smf | Steam, "tr", Kind::Table, Table(TablePart::Row)},
        {Vbulletin | Xenforo | Smf | Steam, "td", Kind::Table, Table(TablePart::Cell)},
        {Vbulletin | Xenforo | Steam, "th", Kind::Table, Table(TablePart::Header)},
        {Vbulletin | Xenforo | Smf, "sup", Kind::Plain, 0},
        {Vbulletin | Xenforo | Smf, "sub", Kind::Plain, 0},
        {Vbulletin | Xenforo, "indent", Kind::Plain, 0},
        {kAll, "quote", Kind::Quote, 0},
        {kAll, "code", Kind::Code, kFromValue},
        {Vbulletin | Mybb, "php", Kind::Code, 0},
        {Smf, "php", Kind::Verbatim, 0},  // highlighted inside its line, no block
        {Vbulletin, "html", Kind::Code, 0},
        {Xenforo, "icode", Kind::Verbatim, 0},
        {Vbulletin | Steam, "noparse", Kind::Verbatim, 0},
        {Xenforo, "plain", Kind::Verbatim, 0},
        {Smf, "nobbc", Kind::Verbatim, 0},
    };
    return rows;
}

bool IsAsciiSpace(char16_t unit) { return unit == u' ' || unit == u'\t'; }

std::u16string Lower(std::u16string_view text) { return LowerAsciiCopy(text); }

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// What PHP's rawurlencode keeps: letters, digits and "-_.~".
std::string RawUrlEncoded(std::u16string_view text) {
    std::string encoded;
    for (const char byte : Utf16ToUtf8(text)) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += byte;
        } else {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

// phpBB's e-mail tag, [email=ADDRESS subject="…" body="…"]: the address, then the subject and
// body as its template writes them into the link, "?subject=…&body=…", rawurlencoded.
std::u16string PhpbbMailTarget(std::u16string_view value) {
    const std::size_t blank = value.find_first_of(u" \t");
    std::u16string target(value.substr(0, blank));
    std::string subject;
    std::string body;
    for (std::size_t at = blank; at < value.size();) {
        while (at < value.size() && IsAsciiSpace(value[at])) ++at;
        const std::size_t equals = value.find(u'=', at);
        if (equals == std::u16string_view::npos) break;
        const std::u16string name = Lower(value.substr(at, equals - at));
        std::size_t end = equals + 1;
        std::u16string text;
        const char16_t quote = end < value.size() && (value[end] == u'"' || value[end] == u'\'') ? value[end] : 0;
        if (quote != 0) {
            for (++end; end < value.size() && value[end] != quote; ++end) {
                if (value[end] == u'\\' && end + 1 < value.size()) ++end;
                text += value[end];
            }
            ++end;
        } else {
            while (end < value.size() && !IsAsciiSpace(value[end])) text += value[end++];
        }
        if (name == u"subject") subject = RawUrlEncoded(text);
        if (name == u"body") body = RawUrlEncoded(text);
        at = end;
    }
    if (!subject.empty() || !body.empty()) target += u'?';
    if (!subject.empty()) target += Utf8ToUtf16("subject=" + subject);
    if (!subject.empty() && !body.empty()) target += u'&';
    if (!body.empty()) target += Utf8ToUtf16("body=" + body);
    return target;
}

// A value in matching double or single quotes loses them: [url="x"], [font='Arial'].
std::u16string_view Unquoted(std::u16string_view value) {
    value = Trimmed(value);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::int32_t Whole(std::string_view digits) {
    std::int32_t value = 0;
    for (const char digit : digits.substr(0, 6)) value = value * 10 + (digit - '0');
    return value;
}

// "1.35" as a number; nothing for other text. Decimals only, as forums write them.
std::optional<double> Decimal(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !AllDigits(whole)) ||
        (point != std::string_view::npos && !AllDigits(fraction))) {
        return std::nullopt;
    }
    double value = whole.empty() ? 0 : Whole(whole);
    double scale = 0.1;
    for (const char digit : fraction.substr(0, 6)) {
        value += (digit - '0') * scale;
        scale /= 10;
    }
    return value;
}

// CSS's keyword sizes in pixels, medium the browser's 16 px, as MyBB and SMF pass them on.
std::optional<double> KeywordPixels(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, double>, 7> kKeywords = {
        {{"xx-small", 9}, {"x-small", 10}, {"small", 13}, {"medium", 16}, {"large", 18}, {"x-large", 24}, {"xx-large", 32}}};
    for (const auto& [keyword, pixels] : kKeywords) {
        if (keyword == name) return pixels;
    }
    return std::nullopt;
}

std::optional<NumberStyle> ForumListStyle(std::string_view value) {
    if (value == "1" || value == "decimal") return NumberStyle::Decimal;
    if (value == "a" || value == "lower-alpha" || value == "lower-latin") return NumberStyle::LowerLetter;
    if (value == "A" || value == "upper-alpha" || value == "upper-latin") return NumberStyle::UpperLetter;
    if (value == "i" || value == "lower-roman") return NumberStyle::LowerRoman;
    if (value == "I" || value == "upper-roman") return NumberStyle::UpperRoman;
    return std::nullopt;
}

std::optional<Alignment> AlignmentNamed(std::string_view value) {
    if (value == "left") return Alignment::Left;
    if (value == "center") return Alignment::Center;
    if (value == "right") return Alignment::Right;
    if (value == "justify") return Alignment::Justify;
    return std::nullopt;
}

// MyBB's color pattern: a name of letters, or three or six hex digits with "#" or without.
bool IsMybbColor(std::string_view value) {
    if (value.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos) return true;
    const std::string_view digits = value.substr(value.starts_with('#') ? 1 : 0);
    return (digits.size() == 3 || digits.size() == 6) && digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string AsciiLowerUtf8(std::u16string_view value) {
    std::string text = Utf16ToUtf8(value);
    for (char& unit : text) unit = LowerAscii(unit);
    return text;
}

}  // namespace

ForumGrammar::ForumGrammar(std::string_view dialect, std::int32_t bodyPoints) : forum_(dialect), bodyTwips_(bodyPoints * 20) {
    Forum forum = 0;
    std::string names;
    for (const ForumName& known : kForums) {
        names += (names.empty() ? "" : ", ") + std::string(known.name);
        if (known.name == dialect) forum = known.forum;
    }
    if (forum == 0) {
        throw Exception("unknown forum '" + std::string(dialect) + "' (" + names + ")");
    }
    closesAtEnd_ = forum == Phpbb || forum == Smf;
    for (const TagRow& row : TagRows()) {
        if ((row.forums & forum) == 0) continue;
        TagRole role = TagRole::Format;
        switch (row.kind) {
            case Kind::Item: role = TagRole::Item; break;
            case Kind::Code:
            case Kind::Verbatim: role = TagRole::Verbatim; break;
            case Kind::DroppedClose: role = TagRole::Ignored; break;
            default: break;
        }
        // MyBB matches b, i, u, s, url and email once each, shortest first; the rest again and
        // again, the innermost pair first.
        Pairing pairing = Pairing::Stack;
        if (forum == Mybb) {
            pairing = row.kind == Kind::Style || row.kind == Kind::Url || row.kind == Kind::Email ? Pairing::FirstClose
                                                                                                   : Pairing::SameName;
        }
        tags_.try_emplace(Utf8ToUtf16(row.name), Entry{row.kind, row.parameter, role, pairing});
    }
}

std::optional<std::u16string> ForumGrammar::closing(std::u16string_view text) const {
    std::u16string name = Lower(Trimmed(text));
    if (tags_.contains(u"/" + name)) return u"/" + name;
    if (!tags_.contains(name)) return std::nullopt;
    return name;
}

std::optional<ForumTag> ForumGrammar::opening(std::u16string_view text) const {
    const std::size_t nameEnd = text.find_first_of(u"= \t");
    const std::u16string name = Lower(text.substr(0, nameEnd));
    const auto entry = tags_.find(name);
    if (entry == tags_.end() || entry->second.role == TagRole::Ignored) {
        return std::nullopt;
    }
    const Kind kind = entry->second.kind;
    // SMF takes an item code as written, one character before "]", and has o in both cases but
    // x only in lower case.
    if (kind == Kind::Item && forum_ == "smf" && text != name && text != u"O") {
        return std::nullopt;
    }
    const std::u16string_view rest = nameEnd == std::u16string_view::npos ? std::u16string_view() : text.substr(nameEnd);
    // A value follows "=". After a blank come attributes: SMF's and phpBB's [list type=decimal] is its
    // value; a link's, a quote's or an escape's (XenForo's [URL unfurl="true"], [quote
    // author=…]) change nothing here; any other tag with attributes is text.
    ValueForm form{.given = !rest.empty() && rest.front() == u'='};
    std::u16string_view value = form.given ? Unquoted(rest.substr(1)) : std::u16string_view();
    form.quoted = form.given && value.size() != Trimmed(rest.substr(1)).size();
    if (!rest.empty() && !form.given) {
        const std::u16string_view attribute = Trimmed(rest);
        const std::size_t equals = attribute.find(u'=');
        if (kind == Kind::List && (forum_ == "smf" || forum_ == "phpbb") && attribute.starts_with(u"type=")) {
            form.given = form.attribute = true;
            value = Unquoted(attribute.substr(equals + 1));
        } else if (kind == Kind::Quote) {
            value = attribute;  // the author comes from the attributes
            form.attribute = true;
        } else if (kind != Kind::Url && kind != Kind::Email && kind != Kind::Code && kind != Kind::Verbatim) {
            return std::nullopt;
        }
    }
    if (kind == Kind::Quote && form.given && !form.attribute) value = Trimmed(rest.substr(1));
    const bool hasValue = form.given;
    std::optional<TagEffect> effect = effectOf(entry->second, name, value, form);
    if (!effect) {
        return std::nullopt;
    }
    TagRole role = entry->second.role;
    if (kind == Kind::Item && forum_ == "smf") {
        // An implicit [li] (parse_bbc): the reader opens its list and closes it.
        effect->structure = StructureTag::ClosedItem;
        return ForumTag{.role = role, .effect = std::move(*effect), .name = u"li", .closedByEnd = true, .blockLevel = true};
    }
    if ((kind == Kind::Url || kind == Kind::Email) && !hasValue) {
        role = TagRole::Content;
        effect->structure = StructureTag::SelfLink;
    }
    // MyBB closes a list left open at the end of the post (mycode_prepare_list).
    const bool closedByEnd = closesAtEnd_ || (forum_ == "mybb" && entry->second.kind == Kind::List);
    // s9e reopens the tags whose HTML is a formatting element (AutoReopenFormattingElements):
    // phpBB's b, i, u, color and size spans and its links.
    const bool formatting =
        kind == Kind::Style || kind == Kind::Color || kind == Kind::Size || kind == Kind::Url || kind == Kind::Email;
    // SMF's block_level codes among those read here.
    const bool block = kind == Kind::Align || kind == Kind::List || kind == Kind::ClosedItem || kind == Kind::Table ||
                       kind == Kind::Quote || kind == Kind::Code;
    const bool span = kind == Kind::Style || kind == Kind::Color || kind == Kind::Size || kind == Kind::Font;
    return ForumTag{.role = role,
                    .effect = std::move(*effect),
                    .name = name,
                    .pairing = entry->second.pairing,
                    .closedByEnd = closedByEnd,
                    .reopens = forum_ == "phpbb" && formatting,
                    .blockLevel = forum_ == "smf" && block,
                    .spanInHtml = forum_ == "mybb" && span};
}

std::optional<TagEffect> ForumGrammar::effectOf(const Entry& entry, std::u16string_view name, std::u16string_view value,
                                                ValueForm form) const {
    const bool hasValue = form.given;
    const std::string ascii = AsciiLowerUtf8(value);
    TagEffect effect;
    switch (entry.kind) {
        case Kind::Quote:
            effect.structure = StructureTag::Quote;
            effect.block.quotes.push_back(Quotation{.id = 0, .author = quoteAuthor(value, form.attribute)});
            return effect;
        case Kind::Code:
            // MyBB reads [code] and [php] without a value only (class_parser.php).
            if (hasValue && forum_ == "mybb") return std::nullopt;
            effect.structure = StructureTag::Code;
            effect.block.code.code = true;
            // [php] and [html] name their language themselves.
            effect.block.code.language = Utf16ToUtf8(entry.parameter == kFromValue ? Trimmed(value) : name);
            return effect;
        case Kind::Style:
        case Kind::Plain:
        case Kind::Verbatim:
            if (hasValue && entry.kind != Kind::Verbatim) return std::nullopt;
            effect.styles = static_cast<TFontStyles>(entry.parameter);
            return effect;
        case Kind::NamedColor:
            if (hasValue) return std::nullopt;
            effect.color = entry.parameter;
            return effect;
        case Kind::Color: {
            if (ascii.empty()) return std::nullopt;
            if (forum_ == "mybb" && !IsMybbColor(ascii)) return std::nullopt;
            const std::optional<Color> color = ParseCssColor(ascii);
            if (!color) {
                // A value the forum passes on but no browser reads (a name it does not know,
                // MyBB's hex digits without "#", which its pattern above let through): the tag
                // pairs, the text keeps its color.
                if (forum_ != "mybb" && ascii.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
                    return std::nullopt;
                }
                return effect;
            }
            effect.color = color->value();
            return effect;
        }
        case Kind::Size:
            effect.heightTwips = sizeTwips(ascii);
            if (!effect.heightTwips) return std::nullopt;
            return effect;
        case Kind::Font: {
            const std::u16string_view family = Trimmed(value);
            if (family.empty()) return std::nullopt;
            // SMF's test: letters, digits, "_", ",", "-" and blanks, unquoted; MyBB's: those and
            // quotes, in one optional pair of double quotes.
            const std::string_view allowed = forum_ == "smf" ? "abcdefghijklmnopqrstuvwxyz0123456789_,- \t"
                                             : forum_ == "mybb" ? "abcdefghijklmnopqrstuvwxyz0123456789_,- '\""
                                                                : std::string_view();
            if (!allowed.empty() && (AsciiLowerUtf8(family).find_first_not_of(allowed) != std::string::npos ||
                                     (form.quoted && forum_ == "smf"))) {
                return std::nullopt;
            }
            // No font has a longer name: the tag pairs, and the text keeps its font.
            if (family.size() <= kLongestFamily) effect.family = Utf16ToUtf8(family);
            return effect;
        }
        case Kind::Url:
        case Kind::Email: {
            const bool phpbbMail = entry.kind == Kind::Email && forum_ == "phpbb" && hasValue;
            const std::u16string mailTarget = phpbbMail ? PhpbbMailTarget(Trimmed(value)) : std::u16string();
            const std::string target = Utf16ToUtf8(phpbbMail ? std::u16string_view(mailTarget) : Trimmed(value));
            if (hasValue && target.empty()) return std::nullopt;
            // MyBB's link patterns take no quotes or "<" in the target.
            if (forum_ == "mybb" && (form.quoted || target.find_first_of("\"<") != std::string::npos)) return std::nullopt;
            effect.structure = StructureTag::Link;
            effect.link = entry.kind == Kind::Email && hasValue ? "mailto:" + target : target;
            return effect;
        }
        case Kind::Align: {
            const std::optional<Alignment> align =
                entry.parameter == kFromValue ? AlignmentNamed(ascii) : static_cast<Alignment>(entry.parameter);
            if (!align || (entry.parameter != kFromValue && hasValue)) return std::nullopt;
            effect.structure = StructureTag::Align;
            effect.block.align = *align;
            return effect;
        }
        case Kind::Heading: {
            const std::int32_t level = entry.parameter == kFromValue ? (AllDigits(ascii) ? Whole(ascii) : 0) : entry.parameter;
            if (level < 1 || level > (forum_ == "xenforo" ? 3 : 6)) return std::nullopt;
            effect.structure = StructureTag::Heading;
            effect.block.heading = level;
            return effect;
        }
        case Kind::List: {
            effect.structure = StructureTag::List;
            if (entry.parameter != kFromValue) {
                effect.block.list.kind = static_cast<ListKind>(entry.parameter);
            } else if (hasValue) {
                if (forum_ == "smf" && !form.attribute) return std::nullopt;  // SMF's lists take "type="
                // Values keep their case: "a" and "A" are two styles.
                const std::optional<NumberStyle> style = ForumListStyle(Utf16ToUtf8(value));
                if (style) {
                    effect.block.list.kind = ListKind::Number;
                    effect.block.list.style = *style;
                } else if (!form.attribute) {
                    return std::nullopt;  // other list-style types (disc, circle, ...) stay bullets
                }
            }
            return effect;
        }
        case Kind::Item: effect.structure = StructureTag::OpenItem; return effect;
        case Kind::ClosedItem: effect.structure = StructureTag::ClosedItem; return effect;
        case Kind::Table:
            if (hasValue) return std::nullopt;
            effect.structure = static_cast<TablePart>(entry.parameter) == TablePart::Table ? StructureTag::Table
                               : static_cast<TablePart>(entry.parameter) == TablePart::Row ? StructureTag::Row
                                                                                           : StructureTag::Cell;
            return effect;
        case Kind::DroppedClose: break;
    }
    return std::nullopt;
}

namespace {

bool IsNameUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') || unit == u'_' ||
           unit == u'-';
}

// Where in `text` from `at` on a blank stands in front of a name and `mark`: " link=",
// ", post:".
std::size_t NamedPartAt(std::u16string_view text, std::size_t at, char16_t separator, char16_t mark) {
    for (std::size_t i = text.find(separator, at); i != std::u16string_view::npos; i = text.find(separator, i + 1)) {
        std::size_t name = i + 1;
        while (name < text.size() && IsAsciiSpace(text[name])) ++name;
        std::size_t end = name;
        while (end < text.size() && IsNameUnit(text[end])) ++end;
        if (end > name && end < text.size() && text[end] == mark) return i;
    }
    return std::u16string_view::npos;
}

}  // namespace

// [quote="Anna" post_id=3] (phpBB), [quote="Anna" pid='3' dateline='…'] (MyBB), [QUOTE="Anna, post:
// 1, member: 2"] (XenForo), [QUOTE=Anna;123] (vBulletin), [quote author=Anna link=… date=…] (SMF).
std::string ForumGrammar::quoteAuthor(std::u16string_view value, bool attributes) const {
    if (attributes) {
        const std::u16string lower = Lower(value);
        const std::size_t author = lower.find(u"author=");
        if (author == std::u16string::npos || (author > 0 && !IsAsciiSpace(lower[author - 1]))) return {};
        value = value.substr(author + 7);
    }
    value = Trimmed(value);
    std::u16string_view author;
    if (!value.empty() && (value.front() == u'"' || value.front() == u'\'')) {
        author = value.substr(1, value.find(value.front(), 1) - 1);
    } else {
        // Up to a blank in front of another attribute, as s9e and SMF read an unquoted value.
        author = value.substr(0, std::min(NamedPartAt(value, 0, u' ', u'='), NamedPartAt(value, 0, u'\t', u'=')));
    }
    if (forum_ == "xenforo") author = author.substr(0, NamedPartAt(author, 0, u',', u':'));
    if (forum_ == "vbulletin") {
        const std::size_t post = author.rfind(u';');
        if (post != std::u16string_view::npos && post + 1 < author.size() &&
            AllDigits(Utf16ToUtf8(author.substr(post + 1)))) {
            author = author.substr(0, post);
        }
    }
    return Utf16ToUtf8(Trimmed(author));
}

// The forum's size value as a height against the body: its unit's value over the forum's body
// text in that unit (the presets' {ratio} bodies), times the document's body size.
std::optional<std::int32_t> ForumGrammar::sizeTwips(std::string_view value) const {
    double ratio = 0;
    const auto steps = [&](const std::array<double, 7>& pixels, double bodyPixels) -> bool {
        if (value.size() != 1 || value[0] < '1' || value[0] > '7') return false;
        ratio = pixels[static_cast<std::size_t>(value[0] - '1')] / bodyPixels;
        return true;
    };
    const auto unit = [&](std::string_view suffix) {
        return value.size() > suffix.size() && value.ends_with(suffix) &&
               AllDigits(value.substr(0, value.size() - suffix.size()));
    };
    const auto number = [&](std::string_view suffix) { return Whole(value.substr(0, value.size() - suffix.size())); };
    if (forum_ == "phpbb") {
        if (!AllDigits(value) || Whole(value) < 1 || Whole(value) > 200) return std::nullopt;
        ratio = Whole(value) / 100.0;
    } else if (forum_ == "vbulletin") {
        if (unit("px")) {
            ratio = std::clamp(number("px"), 8, 72) / 13.0;
        } else if (!steps({8, 10, 12, 20, 28, 48, 72}, 13)) {
            return std::nullopt;
        }
    } else if (forum_ == "xenforo") {
        if (unit("px")) {
            ratio = std::clamp(number("px"), 8, 36) / 15.0;
        } else if (!steps({9, 10, 12, 15, 18, 22, 26}, 15)) {
            return std::nullopt;
        }
    } else if (forum_ == "smf") {
        const double bodyPixels = 40.0 / 3;
        if ((unit("pt") || unit("px")) && value.size() <= 4 && value[0] != '0') {
            ratio = value.ends_with("pt") ? number("pt") / 10.0 : number("px") / bodyPixels;
        } else if (value.ends_with("em") && value.size() > 2 && Decimal(value.substr(0, value.size() - 2))) {
            ratio = *Decimal(value.substr(0, value.size() - 2));
        } else if (const std::optional<double> pixels = KeywordPixels(value)) {
            ratio = *pixels / bodyPixels;
        } else if (value == "smaller" || value == "larger") {
            ratio = value == "smaller" ? 5.0 / 6 : 1.2;
        } else if (!steps({0.7, 1.0, 1.35, 1.45, 2.0, 2.65, 3.95}, 1)) {
            return std::nullopt;
        }
    } else if (forum_ == "mybb") {
        if (const std::optional<double> pixels = KeywordPixels(value)) {
            ratio = *pixels / 14;
        } else if (!value.empty() && value.find_first_not_of("0123456789+-") == std::string_view::npos) {
            // PHP's (int): an optional sign, then the digits up to the first other character.
            const bool negative = value[0] == '-';
            const std::string_view digits = value.substr(value[0] == '-' || value[0] == '+' ? 1 : 0);
            const std::int32_t whole = Whole(digits.substr(0, digits.find_first_not_of("0123456789")));
            ratio = std::clamp(negative ? -whole : whole, 1, 50) / 10.5;
        } else {
            return std::nullopt;
        }
    } else if (forum_ == "nexusmods") {
        if (value.size() != 1 || value[0] < '1' || value[0] > '7') return std::nullopt;
        ratio = (value[0] - '0') / 3.0;
    } else {
        return std::nullopt;
    }
    // Whole points, as the scan compares sizes.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(bodyTwips_ * ratio / 20))) * 20;
}

}  // namespace tagwright
