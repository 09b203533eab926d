// SPDX-License-Identifier: MIT
#include "rules/dialects.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "errors.h"

namespace tagwright {
namespace {

namespace fs = std::filesystem;

std::string DialectNames() {
    std::string names;
    for (const Dialect& dialect : Dialects()) {
        names += (names.empty() ? "" : ", ") + dialect.name;
    }
    return names;
}

// Both the build tree (build/cli/tagwright-cli, build/share/...) and an install
// (PREFIX/bin/tagwright-cli, PREFIX/share/...) keep the presets one folder up from the program's.
fs::path DialectFolder() {
#ifdef TAGWRIGHT_BUILT_IN_DIALECTS
    // The web build carries the presets inside its module, in its own file system.
    return TAGWRIGHT_BUILT_IN_DIALECTS;
#endif
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    const fs::path programFolder = failed ? fs::current_path() : program.parent_path();
    return (programFolder / ".." / "share" / "tagwright" / "dialects").lexically_normal();
}

}  // namespace

const std::vector<Dialect>& Dialects() {
    static const std::vector<Dialect> dialects = {
#include "rules/dialect_entries.inc"
    };
    return dialects;
}

std::string DialectPath(std::string_view name) {
    const auto& dialects = Dialects();
    const bool known = std::any_of(dialects.begin(), dialects.end(),
                                   [&](const Dialect& dialect) { return dialect.name == name; });
    if (!known) {
        throw Exception("unknown dialect '" + std::string(name) + "' (" + DialectNames() + ")");
    }
    return (DialectFolder() / (std::string(name) + ".ini")).string();
}

}  // namespace tagwright
