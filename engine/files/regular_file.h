// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tagwright {

// Owns a file descriptor and closes it on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// The bytes of the regular file at `path`, read into memory (not mapped: a file truncated by
// another program while mapped would kill the process with SIGBUS). Empty when the file holds
// more than maxBytes, checked before reading and again while reading in case it grows.
// Throws EFOpenError(path) when the path is not a regular file that opens: a FIFO is opened
// without waiting for a writer and then refused, like a folder or a device. Throws EReadError
// when a read fails.
std::optional<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace tagwright
