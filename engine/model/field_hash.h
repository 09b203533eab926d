// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace tagwright {

namespace field_hash {

inline void Mix(std::uint64_t& hash, std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ull; }

template <class T>
void Add(std::uint64_t& hash, const T& field) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        Mix(hash, static_cast<std::uint64_t>(field));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        Mix(hash, std::hash<std::string_view>{}(field));
    } else if constexpr (requires { field.begin(); field.size(); }) {
        Mix(hash, field.size());
        for (const auto& item : field) Add(hash, item);
    } else {
        std::apply([&hash](const auto&... inner) { (Add(hash, inner), ...); }, field.tie());
    }
}

}  // namespace field_hash

// A hash of every field a record's tie() names (records inside it by their own tie(), lists
// item by item), so that a field added to the record is hashed as soon as it is compared.
template <class Record>
std::size_t HashFields(const Record& record) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    field_hash::Add(hash, record);
    return static_cast<std::size_t>(hash);
}

}  // namespace tagwright
