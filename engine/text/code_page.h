// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tagwright {

inline constexpr int kCodePageWindowsLatin1 = 1252;
inline constexpr int kCodePageUtf8 = 65001;

// A font that names no \fcharset.
inline constexpr int kNoCharset = -1;

// The code page an RTF font's \fcharset stands for. ANSI (0) is Windows-1252 whatever the
// document's code page, as word processors read it; charsets that carry no code page of their
// own (none, default 1, and anything unknown) use the document's code page.
int CodePageForCharset(int charset, int documentCodePage);

// Decodes 8-bit text of Windows and Mac code pages (single and double byte, and 65001 as
// UTF-8) to UTF-16 through iconv. A code page iconv does not know decodes as 1252; a byte
// sequence the code page cannot map becomes U+FFFD, one per byte, so nothing is dropped.
// Converters are opened once per code page and kept for the decoder's lifetime.
class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    void decode(std::string_view bytes, int codePage, std::u16string& out);

private:
    struct Converter;
    Converter& converterFor(int codePage);

    std::unordered_map<int, std::unique_ptr<Converter>> converters_;
};

}  // namespace tagwright
