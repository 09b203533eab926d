#include "plain_text_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "text_codec.h"

namespace tagwright {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Two units that must be encoded together: a CR LF break or a surrogate pair.
bool FormPair(char16_t first, char16_t second) {
    return (first == u'\r' && second == u'\n') || (IsHighSurrogate(first) && IsLowSurrogate(second));
}

// Bytes the units take in UTF-8, without regard to CR LF: an upper bound that is tight for
// text, so the output is allocated once and not three times too large.
std::size_t Utf8Bound(std::u16string_view units) {
    // One byte a unit, plus one from U+0080 and one more from U+0800. The extras are summed in
    // 16 bits over chunks small enough not to overflow them, which the compiler turns into
    // vector code that a 64-bit sum would spend its time widening for.
    constexpr std::size_t kChunkUnits = 8192;
    std::size_t bytes = units.size();
    for (std::size_t start = 0; start < units.size(); start += kChunkUnits) {
        std::uint16_t extra = 0;
        for (const char16_t unit : units.substr(start, kChunkUnits)) {
            extra += static_cast<std::uint16_t>((unit >= 0x80) + (unit >= 0x800));
        }
        bytes += extra;
    }
    return bytes;
}

// Units encoded a block at a time when none of them needs more than a copy: text is mostly
// ASCII, and a fixed-length test and copy become vector code.
constexpr std::size_t kBlockUnits = 16;

bool IsCopiedAsIs(const char16_t* block) {
    std::uint16_t bits = 0;
    std::uint16_t returns = 0;
    for (std::size_t k = 0; k < kBlockUnits; ++k) {
        bits |= block[k];
        returns |= static_cast<std::uint16_t>(block[k] == u'\r');
    }
    return bits < 0x80 && returns == 0;
}

// Appends the units as UTF-8 with every CR LF as LF; a lone surrogate becomes U+FFFD. Writes
// through a pointer into room made for the bound, then trims.
void AppendWithLineFeeds(std::string& out, std::u16string_view units) {
    const std::size_t start = out.size();
    out.resize(start + Utf8Bound(units));
    char* write = out.data() + start;
    const auto put = [&write](unsigned value) { *write++ = static_cast<char>(value); };
    for (std::size_t i = 0; i < units.size(); ++i) {
        while (units.size() - i >= kBlockUnits && IsCopiedAsIs(units.data() + i)) {
            for (std::size_t k = 0; k < kBlockUnits; ++k) write[k] = static_cast<char>(units[i + k]);
            write += kBlockUnits;
            i += kBlockUnits;
        }
        if (i == units.size()) break;
        const char16_t unit = units[i];
        if (unit < 0x80) {
            if (unit != u'\r' || i + 1 == units.size() || units[i + 1] != u'\n') put(unit);
        } else if (unit < 0x800) {
            put(0xC0 | (unit >> 6));
            put(0x80 | (unit & 0x3F));
        } else if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const char32_t cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[++i] - 0xDC00);
            put(0xF0 | (cp >> 18));
            put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        } else {
            const char16_t bmp = (IsHighSurrogate(unit) || IsLowSurrogate(unit)) ? char16_t{0xFFFD} : unit;
            put(0xE0 | (bmp >> 12));
            put(0x80 | ((bmp >> 6) & 0x3F));
            put(0x80 | (bmp & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

// Calls `visit` with consecutive views of the document's text that read as Text() one after
// the other, each at most maxUnits long (maxUnits >= 2), none ending inside a CR LF break or a
// surrogate pair: a pair is always encoded as one. The text is visited where it lies, as it
// is by far the largest thing in memory; a pair split by the stored pieces' boundary is
// visited as a view of its own.
template <class Visit>
void VisitUnsplitPieces(const RichText& document, std::size_t maxUnits, Visit visit) {
    auto [head, tail] = document.textPieces();
    std::array<char16_t, 2> jointUnits{};
    std::u16string_view joint;
    if (!head.empty() && !tail.empty() && FormPair(head.back(), tail.front())) {
        jointUnits = {head.back(), tail.front()};
        joint = {jointUnits.data(), jointUnits.size()};
        head.remove_suffix(1);
        tail.remove_prefix(1);
    }
    for (std::u16string_view units : {head, joint, tail}) {
        while (!units.empty()) {
            std::size_t length = std::min(units.size(), maxUnits);
            if (length < units.size() && FormPair(units[length - 1], units[length])) --length;
            visit(units.substr(0, length));
            units.remove_prefix(length);
        }
    }
}

// Units encoded per piece handed out: the encoded piece stays in the cache.
constexpr std::size_t kStreamedPieceUnits = 32768;

}  // namespace

std::string PlainTextExport(const RichText& document) {
    constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
    std::size_t bytes = 0;
    VisitUnsplitPieces(document, kWhole, [&bytes](std::u16string_view units) { bytes += Utf8Bound(units); });
    std::string text;
    text.reserve(bytes);
    VisitUnsplitPieces(document, kWhole, [&text](std::u16string_view units) { AppendWithLineFeeds(text, units); });
    return text;
}

void WritePlainTextExport(const RichText& document, const std::function<void(std::string_view)>& write) {
    std::string piece;
    VisitUnsplitPieces(document, kStreamedPieceUnits, [&](std::u16string_view units) {
        piece.clear();
        AppendWithLineFeeds(piece, units);
        write(piece);
    });
}

}  // namespace tagwright
