// SPDX-License-Identifier: MIT
#include "text/code_page.h"

#include <array>

#include "text/code_page_converter.h"
#include "text/code_page_names.h"
#include "text/text_codec.h"

namespace tagwright {

// A single-byte code page is a table of its upper half; a multi-byte one keeps its converter,
// because a character's length depends on its lead byte.
struct CodePageDecoder::Converter {
    std::unique_ptr<MultiByteConverter> multiByte;
    std::array<char16_t, 128> upperHalf{};

    void fillLatin1Fallback() {
        for (int b = 0x80; b <= 0xFF; ++b) upperHalf[b - 0x80] = Cp1252ToUnicode(static_cast<unsigned char>(b));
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
    if (codePage == kCodePageWindowsLatin1) {
        slot->fillLatin1Fallback();
    } else if (IsMultiByte(codePage)) {
        slot->multiByte = OpenMultiByte(codePage);
        if (!slot->multiByte) slot->fillLatin1Fallback();
    } else if (!FillUpperHalf(codePage, slot->upperHalf)) {
        slot->fillLatin1Fallback();
    }
    return *slot;
}

void CodePageDecoder::decode(std::string_view bytes, int codePage, std::u16string& out) {
    std::size_t i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) out.push_back(static_cast<char16_t>(bytes[i++]));
    if (i == bytes.size()) return;
    const Converter& converter = converterFor(codePage);
    if (converter.multiByte) {
        converter.multiByte->decode(bytes.substr(i), out);
        return;
    }
    for (; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(b < 0x80 ? static_cast<char16_t>(b) : converter.upperHalf[b - 0x80]);
    }
}

}  // namespace tagwright
