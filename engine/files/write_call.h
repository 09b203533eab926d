// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tagwright {

// The system call through which WriteFileKeepingOld writes its bytes, with write(2)'s
// contract. Tests put in one that fails part-way, to show that a failed save leaves the old
// file whole; everything else keeps the default, ::write.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Installs `call` and returns the one it replaces.
WriteCall ReplaceWriteCall(WriteCall call);

}  // namespace tagwright
