// SPDX-License-Identifier: MIT
#include "formats/reading/field_instruction.h"

#include <vector>

namespace tagwright {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The instruction's words: quoted arguments without their quotes (where "\\" stands for "\"
// and "\"" for a quote), switches with their "\".
std::vector<std::string> Words(std::string_view instruction) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < instruction.size()) {
        if (IsBlank(instruction[i])) {
            ++i;
        } else if (instruction[i] == '"') {
            std::string word;
            for (++i; i < instruction.size() && instruction[i] != '"'; ++i) {
                if (instruction[i] == '\\' && i + 1 < instruction.size() &&
                    (instruction[i + 1] == '\\' || instruction[i + 1] == '"')) {
                    ++i;
                }
                word.push_back(instruction[i]);
            }
            words.push_back(std::move(word));
            ++i;
        } else {
            const std::size_t start = i;
            while (i < instruction.size() && !IsBlank(instruction[i]) && instruction[i] != '"') ++i;
            words.emplace_back(instruction.substr(start, i - start));
        }
    }
    return words;
}

bool IsHyperlinkName(std::string_view word) {
    constexpr std::string_view kName = "HYPERLINK";
    if (word.size() != kName.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if ((word[i] & ~0x20) != kName[i]) return false;
    }
    return true;
}

}  // namespace

std::string HyperlinkTarget(std::string_view instruction) {
    const std::vector<std::string> words = Words(instruction);
    if (words.empty() || !IsHyperlinkName(words[0])) return {};
    std::string url;
    std::string anchor;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "\\l" || word == "\\L") {
            if (i + 1 < words.size()) anchor = words[++i];
        } else if (word == "\\o" || word == "\\t" || word == "\\O" || word == "\\T") {
            ++i;  // a tip or a target frame: not where the link goes
        } else if (word.starts_with('\\')) {
            continue;  // \m, \n, \h take nothing
        } else if (url.empty()) {
            url = word;
        }
    }
    return anchor.empty() ? url : url + "#" + anchor;
}

}  // namespace tagwright
