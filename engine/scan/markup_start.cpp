// SPDX-License-Identifier: MIT
#include "scan/markup_start.h"

#include <algorithm>

#include "rules/rules.h"

namespace tagwright {
namespace {

bool IsNameUnit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           unit == u'-' || unit == u'_';
}

// What may follow a tag's name in the forums' parsers: the end of the tag, its value, its
// attributes, a suffix (":") or the "/" of a tag that closes itself.
bool EndsName(char16_t unit) {
    return unit == u']' || unit == u'=' || unit == u':' || unit == u'/' || unit == u' ' || unit == u'\t' ||
           unit == u'\r' || unit == u'\n';
}

}  // namespace

MarkupStart::MarkupStart(const std::vector<std::string>& names) : names_(names) {
    for (const std::string& name : names) longest_ = std::max(longest_, name.size());
}

bool MarkupStart::startsTag(std::u16string_view behind) const {
    if (behind.starts_with(u'/')) behind.remove_prefix(1);
    std::size_t length = !behind.empty() && behind[0] < 0x80 && IsMarkupMark(static_cast<char>(behind[0])) ? 1 : 0;
    if (length == 0) {
        while (length < behind.size() && length <= longest_ && IsNameUnit(behind[length])) ++length;
    }
    if (length == 0 || length > longest_ || length == behind.size() || !EndsName(behind[length])) return false;
    std::string name(length, ' ');
    std::transform(behind.begin(), behind.begin() + static_cast<std::ptrdiff_t>(length), name.begin(), [](char16_t unit) {
        return static_cast<char>(unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit);
    });
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace tagwright
