#include "plain_text_export.h"

#include "text_codec.h"

namespace tagwright {

// One pass over the stored text, encoding as it goes: the document's text is by far the
// largest thing in memory, so it is neither copied nor encoded into a second buffer first.
std::string PlainTextExport(const RichText& document) {
    const auto pieces = document.textPieces();
    const std::u16string_view front = pieces.first;
    const std::u16string_view back = pieces.second;
    const std::size_t length = front.size() + back.size();
    const auto unitAt = [front, back](std::size_t i) { return i < front.size() ? front[i] : back[i - front.size()]; };
    std::string text;
    text.reserve(length);
    std::u16string nonAscii;
    for (std::size_t i = 0; i < length;) {
        const char16_t unit = unitAt(i);
        if (unit < 0x80) {
            const bool crBeforeLf = unit == u'\r' && i + 1 < length && unitAt(i + 1) == u'\n';
            if (!crBeforeLf) text.push_back(static_cast<char>(unit));
            ++i;
            continue;
        }
        // A surrogate pairs only with its neighbour, never with ASCII, so a stretch of
        // non-ASCII units encodes as it would within the whole text.
        nonAscii.clear();
        for (; i < length && unitAt(i) >= 0x80; ++i) nonAscii.push_back(unitAt(i));
        text += Utf16ToUtf8(nonAscii);
    }
    return text;
}

}  // namespace tagwright
