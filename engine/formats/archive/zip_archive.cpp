// SPDX-License-Identifier: MIT
#include "formats/archive/zip_archive.h"

#include <zip.h>

#include <array>
#include <memory>

#include "errors.h"

namespace tagwright {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

bool ZipArchive::LooksLikeZip(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) || bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

ZipArchive::ZipArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (archive_ == nullptr) zip_source_free(source);
    }
    if (archive_ == nullptr) {
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw EDocumentContent("damaged or truncated zip archive (" + reason + ")");
    }
    zip_error_fini(&error);
    const zip_int64_t members = zip_get_num_entries(archive_, 0);
    if (members > kMaxMembers) {
        zip_discard(archive_);
        throw EDocumentContent("zip archive of " + std::to_string(members) + " members (at most " +
                               std::to_string(kMaxMembers) + " are read)");
    }
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

std::int64_t ZipArchive::indexOf(std::string_view name) const {
    return zip_name_locate(archive_, std::string(name).c_str(), 0);
}

bool ZipArchive::contains(std::string_view name) const { return indexOf(name) >= 0; }

bool ZipArchive::read(std::string_view name, const std::function<void(std::string_view)>& consume) const {
    const std::int64_t index = indexOf(name);
    if (index < 0) return false;
    const auto damaged = [&](const std::string& why) {
        return EDocumentContent(std::string(name) + " in the zip archive is damaged (" + why + ")");
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        throw damaged(zip_error_strerror(zip_get_error(archive_)));
    }
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file) throw damaged(zip_error_strerror(zip_get_error(archive_)));
    const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    std::array<char, kPieceBytes> piece;
    std::uint64_t inflated = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), piece.data(), piece.size());
        if (got < 0) throw damaged(zip_error_strerror(zip_file_get_error(file.get())));
        if (got == 0) break;
        inflated += static_cast<std::uint64_t>(got);
        if (inflated > kMaxInflatedBytes) {
            throw EDocumentContent(std::string(name) + " inflates past 2 GiB, more than a document may hold");
        }
        if (inflated > kRatioFloorBytes && inflated / kMaxRatio > packed) {
            throw EDocumentContent(std::string(name) + " inflates to more than " + std::to_string(kMaxRatio) +
                                   " times its packed size (a zip bomb)");
        }
        consume(std::string_view(piece.data(), static_cast<std::size_t>(got)));
    }
    return true;
}

std::optional<std::string> ZipArchive::readPrefix(std::string_view name, std::size_t maxBytes) const {
    const std::int64_t index = indexOf(name);
    if (index < 0) return std::nullopt;
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file) return std::string();
    std::string bytes(maxBytes, '\0');
    const zip_int64_t got = zip_fread(file.get(), bytes.data(), maxBytes);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

}  // namespace tagwright
