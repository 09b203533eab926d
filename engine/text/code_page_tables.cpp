// SPDX-License-Identifier: MIT
#include "text/code_page_tables.h"

#include <algorithm>
#include <vector>

#include "text/code_page_converter.h"

namespace tagwright {
namespace {

const CodePageTable* FindTable(int codePage) {
    const CodePageTable* end = kCodePageTables + kCodePageTableCount;
    const CodePageTable* found = std::lower_bound(
        kCodePageTables, end, codePage, [](const CodePageTable& table, int wanted) { return table.codePage < wanted; });
    return found != end && found->codePage == codePage ? found : nullptr;
}

void AppendCharacter(std::u16string& out, std::uint32_t character) {
    if (character < 0x10000) {
        out.push_back(static_cast<char16_t>(character));
    } else {
        character -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (character >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (character & 0x3FF)));
    }
}

// The next number packed at `at` (code_page_tables.h).
std::uint32_t TakeNumber(const unsigned char*& at) {
    std::uint32_t number = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = *at++;
        number |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return number;
    }
}

// The characters of one length of a code page, unpacked.
struct Sequences {
    const CodePageSequences* bounds;
    std::vector<CodePageRange> ranges;

    explicit Sequences(const CodePageSequences& packed) : bounds(&packed) {
        const unsigned char* at = kCodePageRangeBytes + packed.firstByte;
        std::uint32_t nextIndex = 0;
        std::uint32_t nextChar = 0;
        ranges.reserve(packed.rangeCount);
        for (std::uint32_t i = 0; i < packed.rangeCount; ++i) {
            CodePageRange range;
            range.firstIndex = nextIndex + TakeNumber(at);
            const std::uint32_t step = TakeNumber(at);
            range.firstChar = step % 2 == 0 ? nextChar + step / 2 : nextChar - (step + 1) / 2;
            range.count = TakeNumber(at) + 1;
            nextIndex = range.firstIndex + range.count;
            nextChar = range.firstChar + range.count;
            ranges.push_back(range);
        }
    }

    // The character of the sequence of bounds->length bytes at the start of `bytes`, if any.
    bool find(std::string_view bytes, std::uint32_t& character) const {
        if (bytes.size() < bounds->length) return false;
        std::uint32_t index = 0;
        for (std::size_t i = 0; i < bounds->length; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < bounds->low[i] || b > bounds->high[i]) return false;
            index = index * (bounds->high[i] - bounds->low[i] + 1u) + (b - bounds->low[i]);
        }
        auto range = std::upper_bound(ranges.begin(), ranges.end(), index,
                                      [](std::uint32_t wanted, const CodePageRange& r) { return wanted < r.firstIndex; });
        if (range == ranges.begin()) return false;
        --range;
        if (index - range->firstIndex >= range->count) return false;
        character = range->firstChar >= kCodePageStepOver ? range->firstChar : range->firstChar + (index - range->firstIndex);
        return true;
    }
};

class TableConverter : public MultiByteConverter {
public:
    explicit TableConverter(const CodePageTable& table) {
        for (std::uint32_t i = 0; i < table.sequencesCount; ++i) lengths_.emplace_back(kCodePageSequences[table.firstSequences + i]);
    }

    void decode(std::string_view bytes, std::u16string& out) const override {
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t length = 0;
            std::uint32_t character = 0;
            for (auto sequences = lengths_.begin(); sequences != lengths_.end() && length == 0; ++sequences) {
                if (sequences->find(bytes.substr(at), character)) length = sequences->bounds->length;
            }
            if (length == 0) {
                // An unmappable or cut-off sequence: mark its lead byte and go on after it.
                out.push_back(kCodePageReplacement);
                ++at;
            } else if (character >= kCodePageStepOver) {
                out.push_back(kCodePageReplacement);
                at = std::min(bytes.size(), at + (character - kCodePageStepOver) + 1);
            } else {
                AppendCharacter(out, character);
                at += length;
            }
        }
    }

private:
    std::vector<Sequences> lengths_;
};

}  // namespace

std::unique_ptr<MultiByteConverter> OpenMultiByte(int codePage) {
    const CodePageTable* table = FindTable(codePage);
    if (!table || table->upperHalf >= 0) return nullptr;
    return std::make_unique<TableConverter>(*table);
}

bool FillUpperHalf(int codePage, std::array<char16_t, 128>& upperHalf) {
    const CodePageTable* table = FindTable(codePage);
    if (!table || table->upperHalf < 0) return false;
    std::copy_n(kCodePageUpperHalves + table->upperHalf * 128, 128, upperHalf.begin());
    return true;
}

}  // namespace tagwright
