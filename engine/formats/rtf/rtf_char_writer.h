// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/char_format.h"

namespace tagwright {

// The characters of an RTF document: text escaped for the font in effect (printable ASCII as
// it stands, code page 1252 as \'hh where the font's charset makes \'hh mean that, the rest as
// \uN?), the control words that switch one character format into another, and the font and
// color tables those words number, in order of first use. Writes into the body it is given.
class RtfCharWriter {
public:
    explicit RtfCharWriter(std::string& body) : body_(body) {}

    // Emits the control words that change the current character format into `format`.
    void switchTo(const CharFormat& format);
    // Text in the current font.
    void write(std::u16string_view units);

    // What a group restores when it closes.
    struct State {
        std::optional<CharFormat> format;
        bool fontIsAnsi = true;
    };
    State state() const { return {current_, currentFontIsAnsi_}; }
    void restore(const State& state);

    // The \fonttbl and \colortbl groups, each on a line; names the default font when no text
    // came, since \deff0 must name one.
    std::string tables();

private:
    int fontIndex(const std::string& family);
    int colorIndex(std::uint32_t rgb);
    void writeBackground(const Color& background);

    struct Font {
        int charset = 0;        // \fcharset: 0 (code page 1252), or the one the name is encoded in
        std::string nameText;   // the name as font-table text, escaped
    };

    std::string& body_;
    std::optional<CharFormat> current_;  // empty until the first run: every attribute is written
    bool currentFontIsAnsi_ = true;      // \'hh in text means code page 1252 only in such a font
    std::vector<Font> fonts_;
    std::unordered_map<std::string, int> fontIndexes_;
    std::vector<std::uint32_t> colors_;  // color table entries after the automatic entry 0
    std::unordered_map<std::uint32_t, int> colorIndexes_;
};

namespace rtf {

// `word` with `value` after it, as in "\fs24".
void AppendControl(std::string& out, std::string_view word, std::int64_t value);

}  // namespace rtf

}  // namespace tagwright
