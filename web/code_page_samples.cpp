// SPDX-License-Identifier: MIT
// The check that the web build decodes every code page as the native build does. Built for this
// machine, `code_page_samples write FILE` decodes samples of every code page the native build
// opens (every byte of the single-byte ones; every lead and trail byte pair, and random longer
// runs, of the multi-byte ones) through its iconv; built for WebAssembly, `code_page_samples check
// FILE` decodes the same bytes through the tables and reports every code page that differs.
// FILE holds, for each sample: its code page, its bytes and what the native build made of them.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>

#include "text/code_page.h"
#include "text/code_page_converter.h"
#include "text/code_page_names.h"

using namespace tagwright;

namespace {

void PutNumber(std::string& out, std::uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((number >> shift) & 0xFF));
}

std::uint32_t TakeNumber(const std::string& in, std::size_t& at) {
    std::uint32_t number = 0;
    for (int shift = 0; shift < 32; shift += 8) number |= static_cast<std::uint32_t>(static_cast<unsigned char>(in.at(at++))) << shift;
    return number;
}

// Bytes that reach the code page's converter: a high byte first, then the samples.
std::string SampleBytes(int codePage) {
    std::string bytes = "\x80";
    if (!IsMultiByte(codePage)) {
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
        return bytes;
    }
    // Each pair apart, a line break after it, so that a pair the code page refuses resynchronises.
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int trail = 0; trail < 0x100; ++trail) {
            bytes += {static_cast<char>(lead), static_cast<char>(trail), '\n'};
        }
    }
    std::mt19937 random(static_cast<std::uint32_t>(codePage));
    for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(random() & 0xFF));
    // GB18030's four-byte forms: a lead, a digit, a lead, a digit.
    for (int i = 0; i < 50000; ++i) {
        bytes += {static_cast<char>(0x81 + random() % 126), static_cast<char>('0' + random() % 10),
                  static_cast<char>(0x81 + random() % 126), static_cast<char>('0' + random() % 10)};
    }
    return bytes;
}

bool Known(int codePage) {
    std::array<char16_t, 128> upperHalf{};
    return IsMultiByte(codePage) ? OpenMultiByte(codePage) != nullptr : FillUpperHalf(codePage, upperHalf);
}

std::u16string Decoded(const std::string& bytes, int codePage) {
    CodePageDecoder decoder;
    std::u16string out;
    decoder.decode(bytes, codePage, out);
    return out;
}

int Write(const char* path) {
    std::string out;
    for (int codePage = 0; codePage <= 65535; ++codePage) {
        if (codePage == kCodePageWindowsLatin1 || !Known(codePage)) continue;
        const std::string bytes = SampleBytes(codePage);
        const std::u16string decoded = Decoded(bytes, codePage);
        PutNumber(out, static_cast<std::uint32_t>(codePage));
        PutNumber(out, static_cast<std::uint32_t>(bytes.size()));
        out += bytes;
        PutNumber(out, static_cast<std::uint32_t>(decoded.size()));
        for (const char16_t unit : decoded) out += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    }
    std::ofstream(path, std::ios::binary) << out;
    return 0;
}

int Check(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string in{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (in.empty()) {
        std::cerr << "no samples in " << path << "\n";
        return 1;
    }
    int checked = 0;
    int differing = 0;
    for (std::size_t at = 0; at < in.size();) {
        const int codePage = static_cast<int>(TakeNumber(in, at));
        const std::uint32_t size = TakeNumber(in, at);
        const std::string bytes = in.substr(at, size);
        at += size;
        std::u16string expected(TakeNumber(in, at), u'\0');
        for (char16_t& unit : expected) {
            unit = static_cast<char16_t>(static_cast<unsigned char>(in.at(at)) | (static_cast<unsigned char>(in.at(at + 1)) << 8));
            at += 2;
        }
        ++checked;
        const std::u16string decoded = Decoded(bytes, codePage);
        if (decoded != expected) {
            std::size_t unit = 0;
            while (unit < decoded.size() && unit < expected.size() && decoded[unit] == expected[unit]) ++unit;
            std::cerr << "code page " << codePage << " decodes otherwise than natively from character " << unit
                      << " on: U+" << std::hex << (unit < expected.size() ? int(expected[unit]) : -1) << " natively, U+"
                      << (unit < decoded.size() ? int(decoded[unit]) : -1) << std::dec << " here\n";
            ++differing;
        }
    }
    std::cout << checked << " code pages checked, " << differing << " differ\n";
    return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "write") return Write(argv[2]);
    if (mode == "check") return Check(argv[2]);
    std::cerr << "usage: code_page_samples write|check FILE\n";
    return 2;
}
