#include "plain_text_export.h"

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
    std::size_t bytes = 0;
    for (const char16_t unit : units) bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    return bytes;
}

// Appends the units as UTF-8 with every CR LF as LF; a lone surrogate becomes U+FFFD. Writes
// through a pointer into room made for the bound, then trims.
void AppendWithLineFeeds(std::string& out, std::u16string_view units) {
    const std::size_t start = out.size();
    out.resize(start + Utf8Bound(units));
    char* write = out.data() + start;
    const auto put = [&write](unsigned value) { *write++ = static_cast<char>(value); };
    for (std::size_t i = 0; i < units.size(); ++i) {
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

}  // namespace

// Encodes the stored text where it lies: the document's text is by far the largest thing in
// memory, so it is not copied into one piece first. A pair split by the pieces' boundary is
// encoded on its own.
std::string PlainTextExport(const RichText& document) {
    auto [head, tail] = document.textPieces();
    std::u16string joint;
    if (!head.empty() && !tail.empty() && FormPair(head.back(), tail.front())) {
        joint = {head.back(), tail.front()};
        head.remove_suffix(1);
        tail.remove_prefix(1);
    }
    std::string text;
    text.reserve(Utf8Bound(head) + Utf8Bound(joint) + Utf8Bound(tail));
    AppendWithLineFeeds(text, head);
    AppendWithLineFeeds(text, joint);
    AppendWithLineFeeds(text, tail);
    return text;
}

}  // namespace tagwright
