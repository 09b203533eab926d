#pragma once

#include <cstdint>
#include <string>

#include "rules.h"

namespace tagwright::testing {

inline TTextToFind formatRule(TFontStyles style, std::string tag) {
    return TTextToFind{.Kind = "#Format", .TagName = std::move(tag), .Style = style};
}

inline TTextToFind sizeRule(std::int32_t size, std::string tag) {
    return TTextToFind{.Kind = "#Size", .TagName = std::move(tag), .Size = size};
}

inline TTextToFind colorRule(TColor color, std::string tag) {
    return TTextToFind{.Kind = "#Color", .TagName = std::move(tag), .Color = color};
}

}  // namespace tagwright::testing
