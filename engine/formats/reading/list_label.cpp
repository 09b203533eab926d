// SPDX-License-Identifier: MIT
#include "formats/reading/list_label.h"

#include <algorithm>

#include "text/text_codec.h"

namespace tagwright {
namespace {

std::string Letters(int value, char first) {
    // a..z, then aa, bb... as word processors write them
    if (value < 1) return std::to_string(value);
    const int repeat = (value - 1) / 26 + 1;
    return std::string(static_cast<std::size_t>(std::min(repeat, 100)), static_cast<char>(first + (value - 1) % 26));
}

std::string Roman(int value, bool upper) {
    if (value < 1 || value > 3999) return std::to_string(value);
    static constexpr std::pair<int, const char*> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"},
    };
    std::string out;
    for (const auto& [amount, digits] : kDigits) {
        for (; value >= amount; value -= amount) out += digits;
    }
    if (upper) {
        for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

std::u16string FormatListNumber(int value, std::string_view format) {
    if (format == "none" || format.empty() || format == "bullet") return {};
    if (format == "lowerLetter" || format == "a") return Utf8ToUtf16(Letters(value, 'a'));
    if (format == "upperLetter" || format == "A") return Utf8ToUtf16(Letters(value, 'A'));
    if (format == "lowerRoman" || format == "i") return Utf8ToUtf16(Roman(value, false));
    if (format == "upperRoman" || format == "I") return Utf8ToUtf16(Roman(value, true));
    if (format == "decimalZero" && value >= 0 && value < 10) return Utf8ToUtf16("0" + std::to_string(value));
    return Utf8ToUtf16(std::to_string(value));
}

NumberStyle NumberStyleOf(std::string_view format) {
    if (format == "lowerLetter" || format == "a") return NumberStyle::LowerLetter;
    if (format == "upperLetter" || format == "A") return NumberStyle::UpperLetter;
    if (format == "lowerRoman" || format == "i") return NumberStyle::LowerRoman;
    if (format == "upperRoman" || format == "I") return NumberStyle::UpperRoman;
    return NumberStyle::Decimal;
}

void LabelledItems::paragraph(ListMembership& list, bool labelled) {
    const auto level = static_cast<std::size_t>(std::max(list.level, 0));
    if (level == 0) {
        items_.clear();
        return;
    }
    const ListMembership item = list.ofList();
    if (labelled) {
        items_.resize(level);
        items_[level - 1] = item;
    } else if (level <= items_.size() && items_[level - 1] == item) {
        items_.resize(level);  // the deeper items are over
        list.continuesItem = true;
    } else {
        items_.resize(std::min(items_.size(), level - 1));
    }
}

}  // namespace tagwright
