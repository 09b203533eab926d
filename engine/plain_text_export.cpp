#include "plain_text_export.h"

#include <algorithm>

#include "text_codec.h"

namespace tagwright {

std::string PlainTextExport(const Editor& document) {
    std::string text = Utf16ToUtf8(document.Text());
    // CR and LF are single bytes in UTF-8 and never part of a longer sequence, so the breaks
    // can be folded in the encoded text, in place.
    auto out = text.begin();
    for (auto in = text.begin(); in != text.end(); ++in) {
        const bool crBeforeLf = *in == '\r' && in + 1 != text.end() && in[1] == '\n';
        if (!crBeforeLf) {
            *out++ = *in;
        }
    }
    text.erase(out, text.end());
    return text;
}

}  // namespace tagwright
