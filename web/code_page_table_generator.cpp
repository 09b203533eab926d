// SPDX-License-Identifier: MIT
// Writes the web build's code page tables (engine/text/code_page_tables.h) from this machine's
// glibc iconv: every code page the native build opens, decoded exactly as it decodes them.
// Usage: code_page_table_generator OUTPUT.cpp
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "text/code_page_converter.h"
#include "text/code_page_names.h"
#include "text/code_page_tables.h"

namespace {

using tagwright::IconvName;
using tagwright::IsMultiByte;

constexpr std::size_t kLongestSequence = 4;

struct Leaf {
    std::string bytes;
    std::uint32_t character;
};

enum class Outcome { Character, Incomplete, Invalid };

// What the native decoder makes of `bytes` alone: one character, the start of one, or neither;
// for neither, `character` is kCodePageStepOver plus the bytes iconv stepped over all the same.
Outcome Convert(iconv_t cd, const std::string& bytes, std::uint32_t& character) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char out[16];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        if (errno == EINVAL) return Outcome::Incomplete;
        if (outPtr != out) throw std::runtime_error("a refused sequence with a character in front");
        character = tagwright::kCodePageStepOver + static_cast<std::uint32_t>(bytes.size() - inLeft);
        return Outcome::Invalid;
    }
    std::vector<std::uint32_t> units;
    for (char* p = out; p + 1 < outPtr; p += 2) {
        units.push_back(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
    }
    if (units.size() == 1 && (units[0] < 0xD800 || units[0] > 0xDFFF)) {
        character = units[0];
    } else if (units.size() == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 && units[1] <= 0xDFFF) {
        character = 0x10000 + ((units[0] - 0xD800) << 10) + (units[1] - 0xDC00);
    } else {
        throw std::runtime_error("a sequence that is not one character");
    }
    return Outcome::Character;
}

void Explore(iconv_t cd, const std::string& prefix, std::vector<Leaf>& leaves) {
    for (int b = 0; b < 256; ++b) {
        const std::string bytes = prefix + static_cast<char>(b);
        std::uint32_t character = 0;
        const Outcome outcome = Convert(cd, bytes, character);
        if (outcome == Outcome::Character || (outcome == Outcome::Invalid && character > tagwright::kCodePageStepOver)) {
            leaves.push_back({bytes, character});
        } else if (outcome == Outcome::Incomplete && bytes.size() < kLongestSequence) {
            Explore(cd, bytes, leaves);
        }
    }
}

// A number as kCodePageRangeBytes packs it: 7 bits a byte, low first, the high bit on but last.
void AppendNumber(std::vector<unsigned char>& bytes, std::uint32_t number) {
    while (number >= 0x80) {
        bytes.push_back(static_cast<unsigned char>(0x80 | (number & 0x7F)));
        number >>= 7;
    }
    bytes.push_back(static_cast<unsigned char>(number));
}

struct Output {
    std::vector<std::string> tables, upperHalves, sequences;
    std::vector<unsigned char> rangeBytes;
    // The sequences of each iconv name written, which the Mac code pages share with others.
    std::map<std::string, std::string> sequencesOf;
};

void WriteMultiByte(int codePage, iconv_t cd, Output& output) {
    const auto written = output.sequencesOf.find(IconvName(codePage));
    if (written != output.sequencesOf.end()) {
        output.tables.push_back("{" + std::to_string(codePage) + ",-1," + written->second + "}");
        return;
    }
    std::vector<Leaf> leaves;
    Explore(cd, "", leaves);
    const std::size_t firstSequences = output.sequences.size();
    for (std::size_t length = 1; length <= kLongestSequence; ++length) {
        std::array<int, kLongestSequence> low{255, 255, 255, 255}, high{0, 0, 0, 0};
        std::vector<std::pair<std::uint32_t, std::uint32_t>> indexed;
        for (const Leaf& leaf : leaves) {
            if (leaf.bytes.size() != length) continue;
            for (std::size_t i = 0; i < length; ++i) {
                low[i] = std::min(low[i], static_cast<int>(static_cast<unsigned char>(leaf.bytes[i])));
                high[i] = std::max(high[i], static_cast<int>(static_cast<unsigned char>(leaf.bytes[i])));
            }
        }
        for (const Leaf& leaf : leaves) {
            if (leaf.bytes.size() != length) continue;
            std::uint32_t index = 0;
            for (std::size_t i = 0; i < length; ++i) {
                index = index * static_cast<std::uint32_t>(high[i] - low[i] + 1) +
                        static_cast<std::uint32_t>(static_cast<unsigned char>(leaf.bytes[i]) - low[i]);
            }
            indexed.emplace_back(index, leaf.character);
        }
        if (indexed.empty()) continue;
        std::sort(indexed.begin(), indexed.end());
        const std::size_t firstByte = output.rangeBytes.size();
        std::size_t rangeCount = 0;
        std::uint32_t nextIndex = 0;
        std::uint32_t nextChar = 0;
        std::size_t start = 0;
        for (std::size_t i = 1; i <= indexed.size(); ++i) {
            // A run of refused sequences steps over as many bytes each; characters follow each other.
            const std::uint32_t step = indexed[i - 1].second >= tagwright::kCodePageStepOver ? 0 : 1;
            const bool continues = i < indexed.size() && indexed[i].first == indexed[i - 1].first + 1 &&
                                   indexed[i].second == indexed[i - 1].second + step &&
                                   (indexed[i].second >= tagwright::kCodePageStepOver) == (step == 0);
            if (continues) continue;
            const auto [firstIndex, firstChar] = indexed[start];
            const std::int64_t charStep = static_cast<std::int64_t>(firstChar) - nextChar;
            AppendNumber(output.rangeBytes, firstIndex - nextIndex);
            AppendNumber(output.rangeBytes, static_cast<std::uint32_t>(charStep >= 0 ? charStep * 2 : -charStep * 2 - 1));
            AppendNumber(output.rangeBytes, static_cast<std::uint32_t>(i - start - 1));
            nextIndex = firstIndex + static_cast<std::uint32_t>(i - start);
            nextChar = firstChar + static_cast<std::uint32_t>(i - start);
            ++rangeCount;
            start = i;
        }
        std::string bounds = "{" + std::to_string(length) + ",{";
        for (std::size_t i = 0; i < kLongestSequence; ++i) bounds += std::to_string(i < length ? low[i] : 0) + ",";
        bounds += "},{";
        for (std::size_t i = 0; i < kLongestSequence; ++i) bounds += std::to_string(i < length ? high[i] : 0) + ",";
        output.sequences.push_back(bounds + "}," + std::to_string(firstByte) + "," + std::to_string(rangeCount) + "}");
    }
    const std::string sequences =
        std::to_string(firstSequences) + "," + std::to_string(output.sequences.size() - firstSequences);
    output.sequencesOf.emplace(IconvName(codePage), sequences);
    output.tables.push_back("{" + std::to_string(codePage) + ",-1," + sequences + "}");
}

void WriteSingleByte(int codePage, Output& output) {
    std::array<char16_t, 128> upperHalf{};
    if (!tagwright::FillUpperHalf(codePage, upperHalf)) return;
    std::string characters;
    for (const char16_t c : upperHalf) characters += (characters.empty() ? "" : ",") + std::to_string(static_cast<unsigned>(c));
    output.tables.push_back("{" + std::to_string(codePage) + "," + std::to_string(output.upperHalves.size()) + ",0,0}");
    output.upperHalves.push_back(characters);
}

void WriteList(std::ofstream& out, const char* declaration, const std::vector<std::string>& items) {
    out << declaration << " = {\n";
    for (const std::string& item : items) out << item << ",\n";
    if (items.empty()) out << "{},\n";
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: code_page_table_generator OUTPUT.cpp\n";
        return 2;
    }
    try {
        Output output;
        // Every number a document can declare, and so every code page iconv opens under its name.
        for (int codePage = 0; codePage <= 65535; ++codePage) {
            if (codePage == tagwright::kCodePageWindowsLatin1) continue;  // the decoder's own table
            if (!IsMultiByte(codePage)) {
                WriteSingleByte(codePage, output);
                continue;
            }
            const iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage).c_str());
            if (cd == reinterpret_cast<iconv_t>(-1)) continue;
            WriteMultiByte(codePage, cd, output);
            iconv_close(cd);
        }
        std::ofstream out(argv[1]);
        out << "// Generated by web/code_page_table_generator.cpp from glibc's iconv; not edited by hand.\n"
               "#include \"text/code_page_tables.h\"\n\nnamespace tagwright {\n\n";
        WriteList(out, "const CodePageTable kCodePageTables[]", output.tables);
        out << "const std::size_t kCodePageTableCount = " << output.tables.size() << ";\n";
        WriteList(out, "const char16_t kCodePageUpperHalves[]", output.upperHalves);
        WriteList(out, "const CodePageSequences kCodePageSequences[]", output.sequences);
        std::vector<std::string> rangeBytes;
        for (std::size_t i = 0; i < output.rangeBytes.size(); i += 32) {
            std::string line;
            for (std::size_t k = i; k < std::min(i + 32, output.rangeBytes.size()); ++k) {
                line += (line.empty() ? "" : ",") + std::to_string(output.rangeBytes[k]);
            }
            rangeBytes.push_back(line);
        }
        WriteList(out, "const unsigned char kCodePageRangeBytes[]", rangeBytes);
        out << "\n}  // namespace tagwright\n";
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "code_page_table_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
