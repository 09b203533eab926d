// SPDX-License-Identifier: MIT
#include "files/extended_attributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

namespace tagwright {
namespace {

// What a call with listxattr's or getxattr's contract returns: it tells the size when given
// none, and fails with ERANGE when the data grew since. Empty when the call fails otherwise.
template <typename Call>
std::optional<std::string> ReadSized(Call call) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string data(static_cast<std::size_t>(size), '\0');
        const ssize_t got = call(data.data(), data.size());
        if (got >= 0) {
            data.resize(static_cast<std::size_t>(got));
            return data;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// The names in a list as the kernel gives it: each ends in a NUL.
std::vector<std::string> NamesIn(std::string_view list) {
    std::vector<std::string> names;
    for (std::size_t end; (end = list.find('\0')) != std::string_view::npos; list.remove_prefix(end + 1)) {
        names.emplace_back(list.substr(0, end));
    }
    return names;
}

}  // namespace

void CopyExtendedAttributes(const std::string& from, int to) {
    const std::optional<std::string> list =
        ReadSized([&](char* data, std::size_t size) { return ::listxattr(from.c_str(), data, size); });
    if (!list) {
        return;  // no attributes to know of (a file system without them): `to` keeps its own
    }
    const std::vector<std::string> names = NamesIn(*list);
    for (const std::string& name : names) {
        const std::optional<std::string> value = ReadSized(
            [&](char* data, std::size_t size) { return ::getxattr(from.c_str(), name.c_str(), data, size); });
        // Refusals are expected and skipped: trusted.* and most security.* attributes need
        // privileges, a security module may forbid a label, and an attribute can vanish
        // between the list and the read. The file then lacks one attribute; failing the save
        // would lose the user's whole document instead.
        if (value) {
            ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0);
        }
    }
    const std::optional<std::string> own =
        ReadSized([&](char* data, std::size_t size) { return ::flistxattr(to, data, size); });
    for (const std::string& name : own ? NamesIn(*own) : std::vector<std::string>{}) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            ::fremovexattr(to, name.c_str());
        }
    }
}

}  // namespace tagwright
