#include "rtf_writer.h"

#include <array>
#include <charconv>

#include "rich_text.h"
#include "text_codec.h"

namespace tagwright {
namespace {

void AppendNumber(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

void AppendControl(std::string& out, std::string_view word, std::int64_t value) {
    out += word;
    AppendNumber(out, value);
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
// \tab, code page 1252 as \'hh, every other unit (controls, the rest of Unicode, both halves
// of a surrogate pair) as \uN? with N signed 16 bits, which the \uc1 of the header skips the
// '?' of.
void AppendEscapedUnit(std::string& out, char16_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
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
    if (unit >= 0x80) {
        if (const unsigned char byte = Cp1252ByteFor(unit); byte != 0) {
            out += "\\'";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
            return;
        }
    }
    AppendControl(out, "\\u", static_cast<std::int16_t>(unit));
    out += '?';
}

// \fs holds half points. A height that is not a whole number of half points is cut down to
// the half point below, which keeps its whole-point size (height / 20) unchanged.
std::int64_t HalfPoints(std::int32_t heightTwips) { return heightTwips / 10; }

}  // namespace

void RtfWriter::text(std::u16string_view units, const CharFormat& format) {
    if (units.empty()) {
        return;
    }
    switchTo(format);
    for (const char16_t unit : units) {
        AppendEscapedUnit(body_, unit);
    }
}

void RtfWriter::paragraphBreak(const CharFormat& format) {
    switchTo(format);
    body_ += "\\par\n";
}

void RtfWriter::switchTo(const CharFormat& format) {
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
    if (changed(&CharFormat::family)) {
        AppendControl(body_, "\\f", fontIndex(format.family));
    }
    if (changed(&CharFormat::heightTwips)) {
        AppendControl(body_, "\\fs", HalfPoints(format.heightTwips));
    }
    toggle(&CharFormat::bold, "\\b", "\\b0");
    toggle(&CharFormat::italic, "\\i", "\\i0");
    toggle(&CharFormat::underline, "\\ul", "\\ul0");
    toggle(&CharFormat::strikeout, "\\strike", "\\strike0");
    if (changed(&CharFormat::autoColor) || (!format.autoColor && changed(&CharFormat::rgb))) {
        AppendControl(body_, "\\cf", format.autoColor ? 0 : colorIndex(format.rgb & 0x00FFFFFFu));
    }
    if (body_.size() != before) {
        body_ += ' ';  // ends the last control word, so text may start with a letter or digit
    }
    current_ = format;
}

int RtfWriter::fontIndex(const std::string& family) {
    const auto [it, inserted] = fontIndexes_.try_emplace(family, static_cast<int>(fonts_.size()));
    if (inserted) {
        fonts_.push_back(family);
    }
    return it->second;
}

int RtfWriter::colorIndex(std::uint32_t rgb) {
    const auto [it, inserted] = colorIndexes_.try_emplace(rgb, static_cast<int>(colors_.size()) + 1);
    if (inserted) {
        colors_.push_back(rgb);
    }
    return it->second;
}

std::string RtfWriter::finish() {
    if (fonts_.empty()) {
        fontIndex(defaultCharFormat().family);  // \deff0 must name a font
    }
    std::string out;
    out.reserve(body_.size() + 256);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        AppendControl(out, "{\\f", static_cast<std::int64_t>(i));
        out += "\\fnil\\fcharset0 ";
        for (const char16_t unit : Utf8ToUtf16(fonts_[i])) {
            // A literal ';' would end the entry early.
            if (unit == ';') {
                out += "\\'3b";
            } else {
                AppendEscapedUnit(out, unit);
            }
        }
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const std::uint32_t rgb : colors_) {
        AppendControl(out, "\\red", rgb & 0xFF);
        AppendControl(out, "\\green", (rgb >> 8) & 0xFF);
        AppendControl(out, "\\blue", (rgb >> 16) & 0xFF);
        out += ';';
    }
    out += "}\n\\pard\\plain ";
    out += body_;
    out += "}\n";
    return out;
}

std::string WriteRtf(const RichText& document) {
    RtfWriter writer;
    document.writeRuns(writer);
    return writer.finish();
}

}  // namespace tagwright
