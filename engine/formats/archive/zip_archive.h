// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace tagwright {

// A zip archive read from memory through libzip, with the bounds that keep a hostile archive
// from costing unbounded memory or time. Every failure throws EDocumentContent saying what is
// wrong (the document load adds the file's name).
class ZipArchive {
public:
    // More members than any word-processing document holds: refused before reading any.
    static constexpr std::int64_t kMaxMembers = 10000;
    // No member inflates past this (the largest document file the program reads).
    static constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t{1} << 31;
    // Past kRatioFloorBytes, a member may not inflate to more than kMaxRatio times its packed
    // size: real documents compress 5 to 50 times, a zip bomb about 1000 times.
    static constexpr std::uint64_t kRatioFloorBytes = std::uint64_t{4} << 20;
    static constexpr std::uint64_t kMaxRatio = 1000;

    // True when the bytes begin as a zip archive does (a local header or an empty archive).
    static bool LooksLikeZip(std::string_view bytes);

    // `bytes` must outlive the archive.
    explicit ZipArchive(std::string_view bytes);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    bool contains(std::string_view name) const;

    // Inflates the member piece by piece into `consume`; false when there is no such member.
    bool read(std::string_view name, const std::function<void(std::string_view)>& consume) const;

    // The member whole, cut to at most maxBytes; nullopt when there is no such member.
    std::optional<std::string> readPrefix(std::string_view name, std::size_t maxBytes) const;

private:
    std::int64_t indexOf(std::string_view name) const;

    zip* archive_ = nullptr;
};

}  // namespace tagwright
