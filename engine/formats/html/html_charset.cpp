// SPDX-License-Identifier: MIT
#include "formats/html/html_charset.h"

#include <algorithm>
#include <array>

#include "formats/html/css_text.h"
#include "text/code_page.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// How far into the document a <meta> charset is looked for: Word's clipboard HTML puts long
// namespace lists and style sheets before it, so the head is searched, not only its first
// kilobyte.
constexpr std::size_t kMaxCharsetSearchBytes = 64 * 1024;

struct CharsetName {
    std::string_view name;
    int codePage;
};
// Charset labels browsers accept, with the Windows code page that decodes them.
constexpr std::array<CharsetName, 39> kCharsets{{
    {"utf-8", kCodePageUtf8}, {"utf8", kCodePageUtf8}, {"unicode-1-1-utf-8", kCodePageUtf8},
    {"utf-16", kCodePageUtf8},  // a declaration the bytes contradict: browsers read UTF-8
    {"us-ascii", 1252}, {"ascii", 1252}, {"iso-8859-1", 1252}, {"iso8859-1", 1252}, {"latin1", 1252},
    {"l1", 1252}, {"iso_8859-1", 1252}, {"windows-1252", 1252}, {"cp1252", 1252}, {"x-cp1252", 1252},
    {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1253", 1253}, {"windows-1254", 1254},
    {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257}, {"windows-1258", 1258},
    {"windows-874", 874}, {"iso-8859-2", 28592}, {"iso-8859-5", 28595}, {"iso-8859-7", 28597},
    {"iso-8859-15", 28605}, {"koi8-r", 20866}, {"koi8-u", 21866}, {"shift_jis", 932}, {"sjis", 932},
    {"windows-31j", 932}, {"euc-jp", 20932}, {"gb2312", 936}, {"gbk", 936}, {"gb18030", 54936},
    {"big5", 950}, {"euc-kr", 949}, {"ks_c_5601-1987", 949},
}};

// The position of `needle` (lower case) in `text` matched without case, or npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                needle.begin(), needle.end(),
                                [](char a, char b) { return LowerAscii(a) == b; });
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

std::string Utf16ToUtf8Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');
    return Utf16ToUtf8(units);
}

}  // namespace

ByteOrderMark DetectByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return ByteOrderMark::Utf8;
    if (bytes.starts_with("\xFF\xFE")) return ByteOrderMark::Utf16LittleEndian;
    if (bytes.starts_with("\xFE\xFF")) return ByteOrderMark::Utf16BigEndian;
    return ByteOrderMark::None;
}

std::size_t ByteOrderMarkLength(ByteOrderMark mark) {
    switch (mark) {
        case ByteOrderMark::None: return 0;
        case ByteOrderMark::Utf8: return 3;
        default: return 2;
    }
}

std::string DeclaredHtmlCharset(std::string_view bytes) {
    bytes = bytes.substr(0, kMaxCharsetSearchBytes);
    bytes = bytes.substr(0, FindIgnoringCase(bytes, "<body"));
    for (std::size_t meta = 0; (meta = FindIgnoringCase(bytes, "<meta", meta)) != std::string_view::npos;) {
        const std::size_t end = std::min(bytes.find('>', meta), bytes.size());
        const std::string_view tag = bytes.substr(meta, end - meta);
        meta = end;
        const std::size_t charset = FindIgnoringCase(tag, "charset");
        if (charset == std::string_view::npos) continue;
        std::string_view value = TrimCss(tag.substr(charset + 7));
        if (!value.starts_with('=')) continue;
        value = TrimCss(value.substr(1));
        if (value.starts_with('"') || value.starts_with('\'')) value.remove_prefix(1);
        const std::size_t stop = value.find_first_of("\"'; \t\r\n/");
        if (stop != 0) return LowerCopy(value.substr(0, stop));
    }
    return {};
}

std::string_view DecodeHtmlToUtf8(std::string_view bytes, std::string& storage) {
    const ByteOrderMark mark = DetectByteOrderMark(bytes);
    bytes.remove_prefix(ByteOrderMarkLength(mark));
    if (mark == ByteOrderMark::Utf16LittleEndian || mark == ByteOrderMark::Utf16BigEndian) {
        storage = Utf16ToUtf8Bytes(bytes, mark == ByteOrderMark::Utf16BigEndian);
        return storage;
    }
    const bool valid = IsValidUtf8(bytes);
    int codePage = valid ? kCodePageUtf8 : kCodePageWindowsLatin1;
    if (mark == ByteOrderMark::None) {
        const std::string declared = DeclaredHtmlCharset(bytes);
        if (!declared.empty()) {
            const auto it = std::find_if(kCharsets.begin(), kCharsets.end(),
                                         [&](const CharsetName& charset) { return charset.name == declared; });
            codePage = it == kCharsets.end() ? kCodePageWindowsLatin1 : it->codePage;
        }
    } else {
        codePage = kCodePageUtf8;
    }
    if (codePage == kCodePageUtf8 && valid) return bytes;
    if (codePage == kCodePageUtf8) {
        storage = Utf16ToUtf8(Utf8ToUtf16(bytes));
        return storage;
    }
    std::u16string units;
    CodePageDecoder().decode(bytes, codePage, units);
    storage = Utf16ToUtf8(units);
    return storage;
}

}  // namespace tagwright
