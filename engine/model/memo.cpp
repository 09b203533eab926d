// SPDX-License-Identifier: MIT
#include "model/memo.h"

#include <optional>

#include "errors.h"
#include "files/regular_file.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// Divides at CR LF, lone CR and lone LF. Always at least one line; a final break leaves an
// empty last line, so joining the lines with CR LF gives the text back with its breaks.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// The first `maxCodePoints` code points of valid UTF-8, never splitting a sequence.
std::string FirstCodePoints(const std::string& utf8, std::size_t maxCodePoints) {
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool startsCodePoint = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (startsCodePoint && codePoints++ == maxCodePoints) {
            return utf8.substr(0, i);
        }
    }
    return utf8;
}

}  // namespace

void Memo::LoadFromFile(const std::string& path) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadRegularFile(path, kCapacityBytes);
    } catch (const EReadError&) {
        throw EFOpenError(path);  // a file that opens but cannot be read counts as one that does not open
    }
    if (!bytes) {
        throw EInvalidOperation();
    }
    LoadFromBytes(*bytes);
}

void Memo::LoadFromBytes(std::string_view bytes) {
    if (bytes.size() > kCapacityBytes) {
        throw EInvalidOperation();
    }
    // The text ends at a NUL byte; the bytes after it do not even take part in choosing the
    // encoding.
    bytes = bytes.substr(0, bytes.find('\0'));
    lines_ = SplitLines(DecodeTextToUtf8(bytes));
}

void Memo::Clear() { lines_.clear(); }

void Memo::SetLine0(const std::string& line) {
    std::vector<std::string> replacement = SplitLines(line);
    if (lines_.empty()) {
        lines_ = std::move(replacement);
        return;
    }
    lines_.erase(lines_.begin());
    lines_.insert(lines_.begin(), std::make_move_iterator(replacement.begin()),
                  std::make_move_iterator(replacement.end()));
}

std::size_t Memo::Count() const {
    if (!lines_.empty() && lines_.back().empty()) {
        return lines_.size() - 1;
    }
    return lines_.size();
}

std::string Memo::Strings(std::size_t i) const {
    if (i >= Count()) {
        return {};
    }
    return FirstCodePoints(lines_[i], kMaxLineCharacters);
}

std::string Memo::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += lines_[i];
    }
    return text;
}

}  // namespace tagwright
