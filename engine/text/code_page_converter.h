// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tagwright {

inline constexpr char16_t kCodePageReplacement = 0xFFFD;

// Where the characters of a code page come from: POSIX iconv in the native build
// (code_page_iconv.cpp), tables made from glibc's iconv when the build was made in the web build
// (code_page_tables.cpp), whose C library's iconv knows fewer code pages.

// A multi-byte code page, opened once: a character's length depends on its lead byte.
class MultiByteConverter {
public:
    virtual ~MultiByteConverter() = default;
    // Appends the UTF-16 of `bytes`. An unmappable or cut-off sequence becomes U+FFFD for its
    // lead byte, and decoding goes on after that byte; where glibc's converter has stepped over
    // the sequence, after the sequence and the byte behind it.
    virtual void decode(std::string_view bytes, std::u16string& out) const = 0;
};

// The converter of multi-byte code page `codePage`, or nullptr when it is not known.
std::unique_ptr<MultiByteConverter> OpenMultiByte(int codePage);

// Fills the characters of bytes 0x80..0xFF of single-byte code page `codePage` (U+FFFD for a
// byte that is not one character); false when the code page is not known.
bool FillUpperHalf(int codePage, std::array<char16_t, 128>& upperHalf);

}  // namespace tagwright
