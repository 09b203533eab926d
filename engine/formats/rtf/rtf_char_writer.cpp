// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_char_writer.h"

#include <iconv.h>

#include <array>
#include <charconv>

#include "model/highlight_colors.h"
#include "text/code_page.h"
#include "text/text_codec.h"

namespace tagwright {

void rtf::AppendControl(std::string& out, std::string_view word, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out += word;
    out.append(digits.data(), result.ptr);
}

namespace {

using rtf::AppendControl;

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// The Windows-1252 byte for a code unit of 0x80 and above, or 0 when it has none. The five
// bytes the code page leaves unassigned are not used: readers disagree on what they mean.
unsigned char Cp1252ByteFor(char16_t unit) {
    if (unit >= 0xA0 && unit <= 0xFF) {
        return static_cast<unsigned char>(unit);
    }
    if (unit < 0x152 || unit > 0x2122) {
        return 0;  // outside the span of the 0x80..0x9F mappings
    }
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        const char16_t mapped = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        if (mapped == unit && mapped >= 0x100) {
            return static_cast<unsigned char>(byte);
        }
    }
    return 0;
}

// The one escaping rule of the writer: printable ASCII as it stands (\ { } escaped), tab as
// \tab, code page 1252 as \'hh where the font's charset makes \'hh mean that, every other unit
// (controls, the rest of Unicode, both halves of a surrogate pair) as \uN? with N signed
// 16 bits, whose '?' the \uc1 of the header skips.
void AppendEscapedUnit(std::string& out, char16_t unit, bool ansiFont) {
    if (unit >= 0x20 && unit < 0x7F) {
        if (unit == '\\' || unit == '{' || unit == '}') {
            out += '\\';
        }
        out += static_cast<char>(unit);
        return;
    }
    if (unit == '\t') {
        out += "\\tab ";
        return;
    }
    if (ansiFont && unit >= 0x80) {
        if (const unsigned char byte = Cp1252ByteFor(unit); byte != 0) {
            AppendHexByte(out, byte);
            return;
        }
    }
    AppendControl(out, "\\u", static_cast<std::int16_t>(unit));
    out += '?';
}

// A font name in some code page, as font-table text. Every byte that means something there
// (';' ends the entry, \ { } are syntax) goes out as \'hh.
void AppendFontNameBytes(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && std::string_view(";\\{}").find(c) == std::string_view::npos) {
            out += c;
        } else {
            AppendHexByte(out, byte);
        }
    }
}

std::optional<std::string> EncodeCp1252(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        const unsigned char byte = unit < 0x80 ? static_cast<unsigned char>(unit) : Cp1252ByteFor(unit);
        if (byte == 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::optional<std::string> EncodeWithIconv(const char* codePage, const std::string& utf8) {
    const iconv_t converter = ::iconv_open(codePage, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string bytes(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* out = bytes.data();
    std::size_t outLeft = bytes.size();
    const bool converted = ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(converter);
    if (!converted || inLeft != 0) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - outLeft);
    return bytes;
}

// Word and other readers take a font name in the code page of its \fcharset, so a name
// outside code page 1252 goes into the first of these that holds it.
struct NamedCharset {
    int charset;
    const char* codePage;
};
constexpr std::array<NamedCharset, 13> kNameCharsets = {{{128, "CP932"}, {134, "CP936"}, {129, "CP949"},
                                                        {136, "CP950"}, {204, "CP1251"}, {238, "CP1250"},
                                                        {161, "CP1253"}, {162, "CP1254"}, {177, "CP1255"},
                                                        {178, "CP1256"}, {186, "CP1257"}, {163, "CP1258"},
                                                        {222, "CP874"}}};

// \fs holds half points. A height that is not a whole number of half points is cut down to
// the half point below, which keeps its whole-point size (height / 20) unchanged.
std::int64_t HalfPoints(std::int32_t heightTwips) { return heightTwips / 10; }

}  // namespace

void RtfCharWriter::switchTo(const CharFormat& format) {
    if (current_ == format) {
        return;
    }
    const std::size_t before = body_.size();
    const auto changed = [&](auto member) { return !current_ || (*current_).*member != format.*member; };
    const auto toggle = [&](auto member, std::string_view on, std::string_view off) {
        if (changed(member)) {
            body_ += format.*member ? on : off;
        }
    };
    // Word processors show complex-script text (Hebrew, Arabic, Thai...) with the associated
    // words after \rtlch, Latin text with the plain words after \ltrch, and East Asian text in
    // the font named after \dbch; so every script gets the format, in the order Word writes it.
    const bool fontChanged = changed(&CharFormat::family);
    const bool sizeChanged = changed(&CharFormat::heightTwips);
    const int font = fontChanged ? fontIndex(format.family) : 0;
    if (fontChanged || sizeChanged || changed(&CharFormat::bold) || changed(&CharFormat::italic)) {
        body_ += "\\rtlch";
        toggle(&CharFormat::bold, "\\ab", "\\ab0");
        toggle(&CharFormat::italic, "\\ai", "\\ai0");
        if (fontChanged) {
            AppendControl(body_, "\\af", font);
        }
        if (sizeChanged) {
            AppendControl(body_, "\\afs", HalfPoints(format.heightTwips));
        }
        body_ += "\\ltrch";
    }
    toggle(&CharFormat::bold, "\\b", "\\b0");
    toggle(&CharFormat::italic, "\\i", "\\i0");
    if (sizeChanged) {
        AppendControl(body_, "\\fs", HalfPoints(format.heightTwips));
    }
    toggle(&CharFormat::underline, "\\ul", "\\ul0");
    toggle(&CharFormat::strikeout, "\\strike", "\\strike0");
    if (changed(&CharFormat::foreground)) {
        AppendControl(body_, "\\cf", format.foreground.automatic ? 0 : colorIndex(format.foreground.rgb));
    }
    // Only where a background shows or ends, so text without one is written as it always was.
    if (current_ ? current_->background != format.background : !format.background.automatic) {
        writeBackground(format.background);
    }
    if (fontChanged) {
        AppendControl(body_, "\\hich\\af", font);
        AppendControl(body_, "\\dbch\\af", font);
        AppendControl(body_, "\\loch\\f", font);
        currentFontIsAnsi_ = fonts_[font].charset == 0;
    }
    if (body_.size() != before) {
        body_ += ' ';  // ends the last control word, so text may start with a letter or digit
    }
    current_ = format;
}

// Word shows \highlight only in its highlighter's colors, so another color goes as the
// character's shading (\chcbpat), which Word and LibreOffice show as it is; \cb repeats it
// for readers that know only that word (WordPad).
void RtfCharWriter::writeBackground(const Color& background) {
    const int index = background.automatic ? 0 : colorIndex(background.rgb);
    AppendControl(body_, "\\highlight", IsHighlightColor(background) ? index : 0);
    AppendControl(body_, "\\chcbpat", index);
    AppendControl(body_, "\\cb", index);
}

int RtfCharWriter::fontIndex(const std::string& family) {
    const auto [it, inserted] = fontIndexes_.try_emplace(family, static_cast<int>(fonts_.size()));
    if (!inserted) {
        return it->second;
    }
    Font font;
    const std::u16string units = Utf8ToUtf16(family);
    if (const auto bytes = EncodeCp1252(units)) {
        AppendFontNameBytes(font.nameText, *bytes);
    } else {
        CodePageDecoder decoder;
        std::u16string readBack;
        // iconv maps some characters one way only (CP932 writes U+00A5 as 0x5C, which reads
        // back as "\"): a code page serves only when its bytes read back as the name.
        const auto readsBack = [&](int charset, const std::string& bytes) {
            readBack.clear();
            decoder.decode(bytes, CodePageForCharset(charset, kCodePageWindowsLatin1), readBack);
            return readBack == units;
        };
        for (const auto& [charset, codePage] : kNameCharsets) {
            const auto encoded = EncodeWithIconv(codePage, family);
            if (encoded && readsBack(charset, *encoded)) {
                font.charset = charset;
                AppendFontNameBytes(font.nameText, *encoded);
                break;
            }
        }
    }
    if (font.nameText.empty() && !units.empty()) {
        // No single code page holds the name: Unicode escapes, for the readers that take them.
        // ASCII goes as font-name bytes, where ';' and tab must not read as syntax.
        for (const char16_t unit : units) {
            if (unit < 0x80) {
                AppendFontNameBytes(font.nameText, std::string(1, static_cast<char>(unit)));
            } else {
                AppendEscapedUnit(font.nameText, unit, false);
            }
        }
    }
    fonts_.push_back(std::move(font));
    return it->second;
}

int RtfCharWriter::colorIndex(std::uint32_t rgb) {
    const auto [it, inserted] = colorIndexes_.try_emplace(rgb, static_cast<int>(colors_.size()) + 1);
    if (inserted) {
        colors_.push_back(rgb);
    }
    return it->second;
}

void RtfCharWriter::write(std::u16string_view units) {
    for (const char16_t unit : units) {
        AppendEscapedUnit(body_, unit, currentFontIsAnsi_);
    }
}

void RtfCharWriter::restore(const State& state) {
    current_ = state.format;
    currentFontIsAnsi_ = state.fontIsAnsi;
}

std::string RtfCharWriter::tables() {
    if (fonts_.empty()) {
        fontIndex(defaultCharFormat().family);
    }
    std::string out = "{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        AppendControl(out, "{\\f", static_cast<std::int64_t>(i));
        AppendControl(out, "\\fnil\\fcharset", fonts_[i].charset);
        out += ' ';
        out += fonts_[i].nameText;
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const std::uint32_t rgb : colors_) {
        AppendControl(out, "\\red", rgb & 0xFF);
        AppendControl(out, "\\green", (rgb >> 8) & 0xFF);
        AppendControl(out, "\\blue", (rgb >> 16) & 0xFF);
        out += ';';
    }
    out += "}\n";
    return out;
}

}  // namespace tagwright
