// SPDX-License-Identifier: MIT
#include "files/write_keeping_old.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "errors.h"
#include "files/extended_attributes.h"
#include "files/regular_file.h"
#include "files/write_call.h"

namespace tagwright {
namespace {

WriteCall gWriteCall = ::write;

// Longest chain of symbolic links followed to find the file a save writes through to.
constexpr int kMaxSymlinkHops = 40;

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a save to `path` lands in: symbolic links are followed, so that saving through
// one replaces the file it names and leaves the link itself in place. Empty when the chain
// of links is too long to follow.
std::string ResolveSymlinks(const std::string& path) {
    std::string target = path;
    for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return target;
        }
        std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096), '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0) {
            return target;
        }
        link.resize(static_cast<std::size_t>(length));
        target = link.starts_with('/') ? link : DirectoryOf(target) + "/" + link;
    }
    return {};
}

// Writes all of `bytes` at the file's offset; false on any failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = gWriteCall(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the open file hold exactly `bytes`, flushed to the disk; false on any failure.
bool Overwrite(int fd, std::string_view bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, bytes) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Makes the open file `to` hold exactly what `from` holds, flushed to the disk.
bool CopyContents(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) {
        return false;
    }
    char chunk[64 * 1024];
    off_t length = 0;
    for (ssize_t got; (got = ::read(from, chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || !WriteAll(to, std::string_view(chunk, static_cast<std::size_t>(got)))) {
            return false;
        }
        length += got;
    }
    return ::ftruncate(to, length) == 0 && ::fsync(to) == 0;
}

// A new file next to the target, removed again unless it has been renamed into place or kept.
class TemporaryFile {
public:
    // `mode` before the umask, as for any file created.
    TemporaryFile(const std::string& target, const std::string& reportedPath, mode_t mode) {
        static std::atomic<unsigned> serial{0};
        const std::string stem = DirectoryOf(target) + "/." + NameOf(target) + "." + std::to_string(::getpid()) + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = stem + std::to_string(serial++) + ".tmp";
            fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                return;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        throw EFCreateError(reportedPath);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    int fd() const { return fd_; }

    // Writes, flushes and closes the file; false on any failure.
    bool store(std::string_view bytes) {
        const bool written = WriteAll(fd_, bytes) && ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return written && closed;
    }

    // Renames the file over `target`; afterwards it is no longer removed.
    bool moveTo(const std::string& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return false;
        }
        path_.clear();
        return true;
    }

    // Leaves the file where it is.
    void keep() { path_.clear(); }

private:
    std::string path_;
    int fd_ = -1;
};

// A target with other hard links is written in place, so that every name still shows the one
// file; replacing it would leave the other names with the old content. A copy of the old
// content is made next to it and flushed first; when writing the target fails, the copy is
// written back, and it is left behind only when even that fails, so the old content survives
// every failure. (A target that cannot be read cannot be copied, and is refused.)
void WriteInPlace(const std::string& target, const std::string& reportedPath, std::string_view bytes) {
    const FileDescriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC));
    if (!file.valid()) {
        throw EFCreateError(reportedPath);
    }
    TemporaryFile backup(target, reportedPath, 0600);  // old content: for no one else's eyes
    if (!CopyContents(file.get(), backup.fd())) {
        throw EWriteError();
    }
    // Space for the new content first, where the file system can reserve it: a full disk then
    // fails before the old content is touched (and the cut to length gives back what was taken).
    struct stat old {};
    if (::fstat(file.get(), &old) != 0) {
        throw EWriteError();
    }
    if (::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 && errno == ENOSPC) {
        [[maybe_unused]] const int ignored = ::ftruncate(file.get(), old.st_size);
        throw EWriteError();
    }
    if (!Overwrite(file.get(), bytes)) {
        if (!CopyContents(backup.fd(), file.get())) {
            backup.keep();
        }
        throw EWriteError();
    }
}

// Makes a rename durable: the folder's entry is flushed as well as the file.
void SyncDirectory(const std::string& directory) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

}  // namespace

WriteCall ReplaceWriteCall(WriteCall call) {
    const WriteCall previous = gWriteCall;
    gWriteCall = call;
    return previous;
}

void WriteFileKeepingOld(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveSymlinks(path);
    if (target.empty() || NameOf(target).empty()) {
        throw EFCreateError(path);
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A file without write permission is refused even where the rename could replace it,
    // and even for root: read-only means read-only.
    if (exists && (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0 ||
                   ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
        throw EFCreateError(path);
    }
    if (exists && existing.st_nlink > 1) {
        WriteInPlace(target, path, bytes);
        return;
    }
    // 0666 lets the umask decide a new file's permissions, as for any file created.
    TemporaryFile temporary(target, path, 0666);
    if (exists) {
        // What the old file had, before the content is written, so that no one the old file
        // shut out can read the new one. Owner first: changing it may clear set-id bits that
        // the mode then restores, and drops file capabilities that the attributes then restore.
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(temporary.fd(), existing.st_uid, existing.st_gid);
        }
        ::fchmod(temporary.fd(), existing.st_mode & 07777);
        CopyExtendedAttributes(target, temporary.fd());
    }
    if (!temporary.store(bytes)) {
        throw EWriteError();
    }
    if (!temporary.moveTo(target)) {
        throw EFCreateError(path);
    }
    SyncDirectory(DirectoryOf(target));
}

}  // namespace tagwright
