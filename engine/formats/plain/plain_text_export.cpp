// SPDX-License-Identifier: MIT
#include "formats/plain/plain_text_export.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "text/text_codec.h"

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
// ASCII. A block is tested and narrowed four units to a 64-bit word.
constexpr std::size_t kBlockUnits = 16;
constexpr std::uint64_t kLanes = 0x0001000100010001u;  // 1 in each 16-bit lane
// Lane k of a word is the unit k read into it, and byte k of a narrowed word goes to write[k].
static_assert(std::endian::native == std::endian::little);

// Writes the block's units narrowed to bytes, which is their encoding when every one is ASCII
// other than CR (a CR may start a CR LF); returns whether they all are. The bytes are written
// either way: they fall in room the block's units need in any case.
bool CopyPlainBlock(const char16_t* block, char* write) {
    std::uint64_t bits = 0;
    std::uint64_t returns = 0;
    for (std::size_t k = 0; k < kBlockUnits; k += 4) {
        std::uint64_t word;
        std::memcpy(&word, block + k, sizeof word);
        bits |= word;
        // A lane holding CR becomes zero; the borrow test finds whether any lane is zero.
        const std::uint64_t crossed = word ^ (kLanes * u'\r');
        returns |= (crossed - kLanes) & ~crossed & (kLanes * 0x8000);
        std::uint64_t narrowed = (word | (word >> 8)) & 0x0000FFFF0000FFFFu;
        narrowed = (narrowed | (narrowed >> 16)) & 0xFFFFFFFFu;
        const auto bytes = static_cast<std::uint32_t>(narrowed);
        std::memcpy(write + k, &bytes, sizeof bytes);
    }
    return (bits & (kLanes * 0xFF80)) == 0 && returns == 0;
}

// Writes the units as UTF-8 with every CR LF as LF; a lone surrogate becomes U+FFFD. `write`
// has room for Utf8Bound(units) bytes; returns the end of what was written.
char* EncodeWithLineFeeds(std::u16string_view units, char* write) {
    const auto put = [&write](unsigned value) { *write++ = static_cast<char>(value); };
    for (std::size_t i = 0; i < units.size(); ++i) {
        while (units.size() - i >= kBlockUnits && CopyPlainBlock(units.data() + i, write)) {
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
    return write;
}

// Appends the units encoded, into room made for their bound, then trims.
void AppendWithLineFeeds(std::string& out, std::u16string_view units) {
    const std::size_t start = out.size();
    out.resize(start + Utf8Bound(units));
    const char* end = EncodeWithLineFeeds(units, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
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
    // Room for the most bytes a piece can take, so that no piece needs its bound worked out.
    constexpr std::size_t kMaxBytesPerUnit = 3;
    const auto room = std::unique_ptr<char[]>(new char[kMaxBytesPerUnit * kStreamedPieceUnits]);
    VisitUnsplitPieces(document, kStreamedPieceUnits, [&](std::u16string_view units) {
        const char* end = EncodeWithLineFeeds(units, room.get());
        write(std::string_view(room.get(), static_cast<std::size_t>(end - room.get())));
    });
}

}  // namespace tagwright
