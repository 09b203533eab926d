// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tagwright {

// One value of an enumeration with the word that names it in text: a rules file, a listing.
template <typename Enum>
struct EnumName {
    Enum value;
    std::string_view name;
};

// The words of every value of an enumeration, in the enumeration's own order, so that a value
// finds its word by index and a word its value by search. A table out of that order does not
// build.
template <typename Enum, std::size_t N>
struct NameTable {
    std::array<EnumName<Enum>, N> entries;

    consteval explicit NameTable(std::array<EnumName<Enum>, N> named) : entries(named) {
        for (std::size_t i = 0; i < N; ++i) {
            if (static_cast<std::size_t>(entries[i].value) != i) throw "a name table lists its values out of order";
        }
    }

    static constexpr std::size_t size() { return N; }

    constexpr std::string_view name(Enum value) const { return entries[static_cast<std::size_t>(value)].name; }

    constexpr std::optional<Enum> named(std::string_view name) const {
        for (const EnumName<Enum>& entry : entries) {
            if (entry.name == name) return entry.value;
        }
        return std::nullopt;
    }

    // "left, center, right, justify": the words as a message lists them.
    std::string listed() const {
        std::string text;
        for (const EnumName<Enum>& entry : entries) text += (text.empty() ? "" : ", ") + std::string(entry.name);
        return text;
    }
};

}  // namespace tagwright
