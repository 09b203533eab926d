// SPDX-License-Identifier: MIT
#include "formats/bbcode/smf_cut_paste.h"

#include <algorithm>
#include <array>

namespace tagwright {
namespace {

struct Replacement {
    char16_t from;
    std::u16string_view to;
};

constexpr std::array<Replacement, 7> kReplacements = {{
    {u'\u201A', u","},    // single low-9 quotation mark
    {u'\u201E', u",,"},   // double low-9 quotation mark
    {u'\u2026', u"..."},  // horizontal ellipsis
    {u'\u2018', u"'"},
    {u'\u2019', u"'"},
    {u'\u201C', u"\""},
    {u'\u201D', u"\""},
}};

const Replacement* ReplacementOf(char16_t unit) {
    const auto found = std::find_if(kReplacements.begin(), kReplacements.end(), [unit](const Replacement& r) { return r.from == unit; });
    return found == kReplacements.end() ? nullptr : &*found;
}

}  // namespace

bool MayHoldSmfCutPaste(std::u16string_view post) {
    return std::any_of(post.begin(), post.end(), [](char16_t unit) { return ReplacementOf(unit) != nullptr; });
}

std::u16string WithSmfCutPasteReplaced(std::u16string_view post) {
    std::u16string shown;
    shown.reserve(post.size());
    for (const char16_t unit : post) {
        if (const Replacement* replacement = ReplacementOf(unit)) {
            shown += replacement->to;
        } else {
            shown += unit;
        }
    }
    return shown;
}

}  // namespace tagwright
