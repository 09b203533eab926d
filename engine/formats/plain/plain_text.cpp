// SPDX-License-Identifier: MIT
#include "formats/plain/plain_text.h"

#include <algorithm>
#include <string>

#include "text/text_codec.h"

namespace tagwright {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Lines longer than this reach the sink in pieces, so decoding never holds more than one
// piece at a time, however long the line.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

class LineDecoder {
public:
    LineDecoder(bool utf8, RunSink& sink, const CharFormat& format) : utf8_(utf8), sink_(sink), format_(format) {}

    // Hands bytes holding no CR or LF to the sink, piece by piece.
    void emit(std::string_view bytes) {
        while (!bytes.empty()) {
            std::size_t cut = std::min(bytes.size(), kPieceBytes);
            // CR and LF are never inside a UTF-8 sequence, but a piece boundary may be.
            while (utf8_ && cut < bytes.size() && cut > 0 && IsUtf8Continuation(bytes[cut])) {
                --cut;
            }
            emitPiece(bytes.substr(0, cut));
            bytes.remove_prefix(cut);
        }
    }

private:
    void emitPiece(std::string_view piece) {
        // ASCII reads the same in both encodings and takes the cheap byte-by-byte path.
        if (utf8_ && !IsAscii(piece)) {
            sink_.text(Utf8ToUtf16(piece), format_);
            return;
        }
        units_.resize(piece.size());
        for (std::size_t i = 0; i < piece.size(); ++i) {
            units_[i] = Cp1252ToUnicode(static_cast<unsigned char>(piece[i]));
        }
        sink_.text(units_, format_);
    }

    bool utf8_;
    RunSink& sink_;
    const CharFormat& format_;
    std::u16string units_;
};

}  // namespace

// A NUL byte is kept as the character U+0000, like any other control character: nothing of
// the file is dropped, and every later position stays where the bytes put it.
void ReadPlainText(std::string_view bytes, RunSink& sink, const CharFormat& format) {
    const bool utf8 = IsValidUtf8(bytes);
    if (utf8 && bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    LineDecoder decoder(utf8, sink, format);
    while (!bytes.empty()) {
        const std::size_t stop = bytes.find_first_of("\r\n");
        decoder.emit(bytes.substr(0, stop));
        if (stop == std::string_view::npos) {
            break;
        }
        const char delimiter = bytes[stop];
        bytes.remove_prefix(stop + 1);
        if (delimiter == '\r' && bytes.starts_with('\n')) {
            bytes.remove_prefix(1);
        }
        sink.paragraphBreak(format);
    }
}

}  // namespace tagwright
