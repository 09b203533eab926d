// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// HTML bytes as the UTF-8 the parser reads, found as a browser finds the encoding: a
// byte-order mark (UTF-8, UTF-16LE or UTF-16BE), else the charset a <meta> tag declares,
// else UTF-8 when the bytes are valid UTF-8 and Windows-1252 when not. ISO-8859-1 and
// US-ASCII read as Windows-1252, as browsers read them; an unknown charset reads as
// Windows-1252 too. Invalid UTF-8 becomes U+FFFD.
// Returns a view of `bytes` (without its mark) when they are already valid UTF-8, otherwise of
// `storage`, which then holds the converted text.
std::string_view DecodeHtmlToUtf8(std::string_view bytes, std::string& storage);

// The charset a <meta charset> or <meta http-equiv content="...; charset=..."> names in the
// document's head, lower-cased; empty when none does.
std::string DeclaredHtmlCharset(std::string_view bytes);

// The encoding a byte-order mark at the start of `bytes` names, and its length.
enum class ByteOrderMark { None, Utf8, Utf16LittleEndian, Utf16BigEndian };
ByteOrderMark DetectByteOrderMark(std::string_view bytes);
std::size_t ByteOrderMarkLength(ByteOrderMark mark);

}  // namespace tagwright
