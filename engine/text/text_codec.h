// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// Conversions between the encodings the program meets: UTF-8 (files, messages, the
// command line), UTF-16 (document positions) and Windows-1252 (8-bit files that are not UTF-8).

bool IsValidUtf8(std::string_view bytes);

// Invalid input becomes U+FFFD; nothing is dropped silently.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

char16_t Cp1252ToUnicode(unsigned char byte);

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252 turned into UTF-8. A
// byte-order mark is kept.
std::string DecodeTextToUtf8(std::string_view bytes);

}  // namespace tagwright
