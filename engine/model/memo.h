// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tagwright {

// A hidden plain-text store (the window's Memo1 and Memo2): lines of UTF-8 text, no widget.
class Memo {
public:
    // Largest text the store takes; a longer file fails with "Text exceeds memo capacity".
    static constexpr std::size_t kCapacityBytes = 64u * 1024u * 1024u;
    // Strings() gives at most this many characters of a line.
    static constexpr std::size_t kMaxLineCharacters = 4096;

    // Replaces the whole text by the file's (UTF-8 when valid, else Windows-1252; a byte-order
    // mark is kept). Lines end at CR LF, lone CR or lone LF; a NUL byte ends the text.
    // Throws EFOpenError (path as passed) or EInvalidOperation; on failure the text is kept.
    void LoadFromFile(const std::string& path);
    void LoadFromBytes(std::string_view bytes);

    void Clear();
    // Replaces line 0 (on an empty memo the whole text becomes `line`, no break added).
    void SetLine0(const std::string& line);

    // Lines, except that one empty line at the very end is not counted.
    std::size_t Count() const;
    // Line i without its break, cut to kMaxLineCharacters; empty at or beyond Count().
    std::string Strings(std::size_t i) const;
    // The whole text, lines joined by CR LF.
    std::string Text() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace tagwright
