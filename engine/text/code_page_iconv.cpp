// SPDX-License-Identifier: MIT
#include <iconv.h>

#include <cerrno>

#include "text/code_page_converter.h"
#include "text/code_page_names.h"

namespace tagwright {
namespace {

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

iconv_t OpenToUtf16(int codePage) { return iconv_open("UTF-16LE", IconvName(codePage).c_str()); }

char16_t Unit(const char* bytes) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8));
}

class IconvConverter : public MultiByteConverter {
public:
    explicit IconvConverter(iconv_t handle) : handle_(handle) {}
    ~IconvConverter() override { iconv_close(handle_); }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    void decode(std::string_view bytes, std::u16string& out) const override {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char buffer[1024];
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
            const std::size_t produced = sizeof buffer - outLeft;
            for (std::size_t i = 0; i + 1 < produced; i += 2) out.push_back(Unit(buffer + i));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // An unmappable or cut-off sequence: mark its lead byte and go on after it. Some
                // of glibc's converters (CP949 at A2 E8) have already stepped over a pair
                // they cannot map, so the byte after it goes too, unless there is none.
                out.push_back(kCodePageReplacement);
                if (inLeft > 0) {
                    ++in;
                    --inLeft;
                }
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
    }

private:
    iconv_t handle_;
};

}  // namespace

std::unique_ptr<MultiByteConverter> OpenMultiByte(int codePage) {
    const iconv_t handle = OpenToUtf16(codePage);
    if (handle == kNoHandle) return nullptr;
    return std::make_unique<IconvConverter>(handle);
}

bool FillUpperHalf(int codePage, std::array<char16_t, 128>& upperHalf) {
    const iconv_t cd = OpenToUtf16(codePage);
    if (cd == kNoHandle) return false;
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
        upperHalf[b - 0x80] = ok ? Unit(out) : kCodePageReplacement;
    }
    iconv_close(cd);
    return true;
}

}  // namespace tagwright
