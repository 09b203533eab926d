// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace tagwright {

// Code pages as tables, made from glibc's iconv when the web build is made
// (web/code_page_table_generator.cpp writes them; code_page_tables.cpp reads them).

// The characters of one length of a multi-byte code page. A sequence whose byte i lies in
// low[i]..high[i] has an index that counts those byte ranges like digits; runs of indices
// whose characters follow each other are ranges. `rangeCount` ranges are packed from
// kCodePageRangeBytes[firstByte] on, each as three numbers (CodePageRange's fields as
// differences): the indices skipped since the previous range, the difference of its first
// character from the one after the previous range's last (zigzag: even ones up, odd ones down),
// and its count less one; a number in 7-bit groups, low group first, the high bit on in all but
// the last.
struct CodePageSequences {
    std::uint32_t length;
    std::uint8_t low[4];
    std::uint8_t high[4];
    std::uint32_t firstByte;
    std::uint32_t rangeCount;
};

// `count` sequences from index `firstIndex` on, whose characters are `firstChar` onwards; or,
// with a `firstChar` of kCodePageStepOver + n, sequences glibc refuses after stepping over n of
// their bytes, which the native decoder marks with U+FFFD and leaves with the byte after them.
inline constexpr std::uint32_t kCodePageStepOver = 0x110000;

struct CodePageRange {
    std::uint32_t firstIndex;
    std::uint32_t firstChar;
    std::uint32_t count;
};

struct CodePageTable {
    std::int32_t codePage;
    // A single-byte code page's 128 characters of bytes 0x80..0xFF start at
    // kCodePageUpperHalves[upperHalf * 128]; a multi-byte one has -1 and its lengths instead.
    std::int32_t upperHalf;
    std::uint32_t firstSequences;
    std::uint32_t sequencesCount;
};

extern const CodePageTable kCodePageTables[];  // by code page, ascending
extern const std::size_t kCodePageTableCount;
extern const char16_t kCodePageUpperHalves[];
extern const CodePageSequences kCodePageSequences[];
extern const unsigned char kCodePageRangeBytes[];

}  // namespace tagwright
