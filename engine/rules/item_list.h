// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace tagwright {

// Splits "a+b+c" at every separator; an empty text is one empty item.
template <class Each>
void ForEachItem(std::string_view list, char separator, Each each) {
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(separator, start);
        each(list.substr(start, end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace tagwright
