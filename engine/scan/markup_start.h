// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tagwright {

// Which brackets of a document's text a forum would read as the start of a tag, so that only
// those are escaped and "[sic]", "[1]" or "[…]" stay as they are.
class MarkupStart {
public:
    // `names`: the tag names the forum reads, in lowercase; "*" is a name too.
    explicit MarkupStart(const std::vector<std::string>& names);

    // How many characters behind the "[" tell whether it starts a tag.
    std::size_t lookahead() const { return longest_ + 2; }

    // Whether "[" followed by `behind` starts a tag: an optional "/", one of the names in any
    // letter case, then "]", "=", ":", "/", a blank or a line break.
    bool startsTag(std::u16string_view behind) const;

private:
    const std::vector<std::string>& names_;
    std::size_t longest_ = 0;
};

}  // namespace tagwright
