// SPDX-License-Identifier: MIT
#include "wrapped_text.h"

namespace tagwright::cli {

std::string ListedWithOr(const std::vector<std::string_view>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

std::string Wrapped(std::string_view lead, std::string_view text, std::size_t width) {
    const std::string indent(lead.size(), ' ');
    std::string wrapped;
    std::string line(lead);
    bool lineHasWord = false;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        if (lineHasWord && line.size() + 1 + word.size() > width) {
            wrapped += line + "\n";
            line = indent;
            lineHasWord = false;
        }
        line += (lineHasWord ? " " : "") + std::string(word);
        lineHasWord = true;
        at = end;
    }
    return wrapped + line + "\n";
}

}  // namespace tagwright::cli
