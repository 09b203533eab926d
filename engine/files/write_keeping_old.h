// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tagwright {

// Writes bytes as the file at `path` (every file the programs write), through symbolic links to
// the file they name: a temporary file renamed over the target, which keeps the target's owner,
// permissions, extended attributes and ACL. A target with more than one hard link is written in
// place instead, after a copy of its content is made next to it. Throws EFCreateError or
// EWriteError; a failure leaves the old content whole.
void WriteFileKeepingOld(const std::string& path, std::string_view bytes);

}  // namespace tagwright
