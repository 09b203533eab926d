// SPDX-License-Identifier: MIT
#include "text/code_page.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "text/text_codec.h"

namespace tagwright {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsMultiByte(int codePage) {
    switch (codePage) {
        case 932: case 936: case 949: case 950: case 1361:
        case 10001: case 10002: case 10003: case 10008:
        case 20932: case 54936: case kCodePageUtf8:
            return true;
        default:
            return false;
    }
}

// iconv's name for a code page. Mac double-byte code pages map to the Windows or EUC
// encoding their byte layout follows, since iconv has no Mac variants of them.
std::string IconvName(int codePage) {
    switch (codePage) {
        case kCodePageUtf8: return "UTF-8";
        case 10000: return "MACINTOSH";
        case 10001: return "CP932";
        case 10002: return "CP950";
        case 10003: return "EUC-KR";
        case 10007: return "MAC-CYRILLIC";
        case 10008: return "EUC-CN";
        case 10029: return "MAC-CENTRALEUROPE";
        case 10079: return "MAC-IS";
        case 1361: return "JOHAB";
        case 20932: return "EUC-JP";
        case 54936: return "GB18030";
        case 20866: return "KOI8-R";
        case 21866: return "KOI8-U";
        default:
            if (codePage > 28590 && codePage <= 28606) return "ISO-8859-" + std::to_string(codePage - 28590);
            return "CP" + std::to_string(codePage);
    }
}

iconv_t OpenToUtf16(int codePage) {
    return iconv_open("UTF-16LE", IconvName(codePage).c_str());
}

}  // namespace

// A single-byte code page is a table of its upper half; a multi-byte one keeps its iconv
// handle, because a character's length depends on its lead byte.
struct CodePageDecoder::Converter {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    std::array<char16_t, 128> upperHalf{};

    ~Converter() {
        if (handle != reinterpret_cast<iconv_t>(-1)) iconv_close(handle);
    }
    bool multiByte() const { return handle != reinterpret_cast<iconv_t>(-1); }

    void fillLatin1Fallback() {
        for (int b = 0x80; b <= 0xFF; ++b) upperHalf[b - 0x80] = Cp1252ToUnicode(static_cast<unsigned char>(b));
    }

    void fillFrom(iconv_t cd) {
        for (int b = 0x80; b <= 0xFF; ++b) {
            char in = static_cast<char>(b);
            char out[8];
            char* inPtr = &in;
            char* outPtr = out;
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Converters that combine a base letter with a following mark (1255, 1258) hold
            // the letter back until told the input has ended.
            const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                            iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                            sizeof out - outLeft == 2;
            upperHalf[b - 0x80] =
                ok ? static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8))
                   : kReplacement;
        }
    }

    void decodeMultiByte(std::string_view bytes, std::u16string& out) const {
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
            const std::size_t produced = sizeof buffer - outLeft;
            for (std::size_t i = 0; i + 1 < produced; i += 2) {
                out.push_back(static_cast<char16_t>(static_cast<unsigned char>(buffer[i]) |
                                                    (static_cast<unsigned char>(buffer[i + 1]) << 8)));
            }
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // An unmappable or cut-off sequence: mark its lead byte and go on after it.
                out.push_back(kReplacement);
                ++in;
                --inLeft;
                iconv(handle, nullptr, nullptr, nullptr, nullptr);
            }
        }
    }
};

int CodePageForCharset(int charset, int documentCodePage) {
    switch (charset) {
        case 0: return kCodePageWindowsLatin1;
        case 2: return kCodePageWindowsLatin1;  // Symbol: its glyph bytes shown as Latin-1
        case 77: return 10000;
        case 78: return 10001;
        case 79: return 10003;
        case 80: return 10008;
        case 81: return 10002;
        case 89: return 10007;
        case 128: return 932;
        case 129: return 949;
        case 130: return 1361;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        case 254: return 437;
        case 255: return 850;
        default: return documentCodePage;
    }
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

CodePageDecoder::Converter& CodePageDecoder::converterFor(int codePage) {
    auto& slot = converters_[codePage];
    if (slot) return *slot;
    slot = std::make_unique<Converter>();
    const iconv_t cd = codePage == kCodePageWindowsLatin1 ? reinterpret_cast<iconv_t>(-1) : OpenToUtf16(codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        slot->fillLatin1Fallback();
    } else if (IsMultiByte(codePage)) {
        slot->handle = cd;
    } else {
        slot->fillFrom(cd);
        iconv_close(cd);
    }
    return *slot;
}

void CodePageDecoder::decode(std::string_view bytes, int codePage, std::u16string& out) {
    std::size_t i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) out.push_back(static_cast<char16_t>(bytes[i++]));
    if (i == bytes.size()) return;
    const Converter& converter = converterFor(codePage);
    if (converter.multiByte()) {
        converter.decodeMultiByte(bytes.substr(i), out);
        return;
    }
    for (; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(b < 0x80 ? static_cast<char16_t>(b) : converter.upperHalf[b - 0x80]);
    }
}

}  // namespace tagwright
