// SPDX-License-Identifier: MIT
#include "formats/html/html_markup.h"

#include <array>

#include "formats/html/css_text.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

constexpr std::array<std::string_view, 4> kSafeSchemes = {"http:", "https:", "mailto:", "ftp:"};

void AppendPoints(std::string& out, std::int32_t heightTwips) {
    // Twips are twentieths of a point: two decimals say every height exactly.
    out += std::to_string(heightTwips / 20);
    if (const std::int32_t hundredths = heightTwips % 20 * 5; hundredths != 0) {
        out += '.';
        out += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) out += static_cast<char>('0' + hundredths % 10);
    }
    out += "pt";
}

// A family as a CSS string, in the quote it does not hold (escaped where it holds both).
void AppendFamily(std::string& out, const std::string& family) {
    const char quote = family.find('\'') == std::string::npos ? '\'' : '"';
    std::string quoted(1, quote);
    for (const char c : family) {
        if (c == quote || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += quote;
    AppendHtmlAttribute(out, quoted);
}

}  // namespace

void AppendRgb(std::string& out, std::uint32_t rgb) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    for (const int shift : {0, 8, 16}) {  // 0x00BBGGRR: red is the low byte
        const auto byte = (rgb >> shift) & 0xFF;
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
}

void AppendHtmlText(std::string& out, std::u16string_view units) {
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) {
        if (end > start) out += Utf16ToUtf8(units.substr(start, end - start));
        start = end + 1;
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        std::string_view replacement;
        if (unit == u'&') {
            replacement = "&amp;";
        } else if (unit == u'<') {
            replacement = "&lt;";
        } else if (unit == u'>') {
            replacement = "&gt;";
        } else if (unit < 0x20 && unit != u'\t') {
            replacement = "\xEF\xBF\xBD";
        } else {
            continue;
        }
        flush(i);
        out += replacement;
    }
    flush(units.size());
}

void AppendHtmlAttribute(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

bool IsSafeLinkTarget(std::string_view url) {
    for (const std::string_view scheme : kSafeSchemes) {
        if (StartsWithIgnoringCase(url, scheme)) return true;
    }
    return false;
}

void AppendHtmlRun(std::string& out, std::u16string_view units, const CharFormat& format) {
    out += "<span style=\"font-family:";
    AppendFamily(out, format.family);
    out += ";font-size:";
    AppendPoints(out, format.heightTwips);
    if (!format.foreground.automatic) {
        out += ";color:";
        AppendRgb(out, format.foreground.rgb);
    }
    if (!format.background.automatic) {
        out += ";background-color:";
        AppendRgb(out, format.background.rgb);
    }
    out += "\">";
    struct Element {
        bool on;
        std::string_view name;
    };
    const std::array<Element, 4> elements = {
        {{format.bold, "b"}, {format.italic, "i"}, {format.underline, "u"}, {format.strikeout, "s"}}};
    for (const Element& element : elements) {
        if (element.on) (out += '<').append(element.name) += '>';
    }
    AppendHtmlText(out, units);
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        if (element->on) (out += "</").append(element->name) += '>';
    }
    out += "</span>";
}

}  // namespace tagwright
