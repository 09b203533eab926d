// SPDX-License-Identifier: MIT
// A forum post of any bytes, read as each preset forum reads it: the characters it shows are
// the post's own, in their order (the tabs between table cells aside), and a post without a
// "[" shows exactly its text, line by line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/bbcode/forum_reader.h"
#include "fuzz_check.h"
#include "model/rich_text.h"
#include "rules/dialects.h"
#include "text/text_codec.h"

namespace {

// The post's text as lines: every CR LF, CR and LF one break.
std::u16string Lines(std::u16string_view post) {
    std::u16string lines;
    for (std::size_t i = 0; i < post.size(); ++i) {
        if (post[i] == u'\r' && i + 1 < post.size() && post[i + 1] == u'\n') continue;
        lines += post[i] == u'\r' || post[i] == u'\n' ? u'\n' : post[i];
    }
    return lines;
}

// Whether `shown`, without its tabs and breaks, is a subsequence of `post`.
bool ShownFromThePost(std::u16string_view shown, std::u16string_view post) {
    std::size_t at = 0;
    for (const char16_t unit : shown) {
        if (unit == u'\t' || unit == u'\r' || unit == u'\n') continue;
        at = post.find(unit, at);
        if (at == std::u16string_view::npos) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string post = tagwright::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const tagwright::Dialect& dialect : tagwright::Dialects()) {
        tagwright::RichText document;
        tagwright::ReadForumPost(post, dialect.name, 12, document);
        const std::u16string shown = document.Text();
        FUZZ_CHECK(ShownFromThePost(shown, post));
        if (post.find(u'[') == std::u16string::npos) {
            std::u16string lines = Lines(shown);
            FUZZ_CHECK(lines == Lines(post));
        }
    }
    return 0;
}
