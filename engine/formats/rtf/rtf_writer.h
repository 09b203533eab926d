// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/run_sink.h"

namespace tagwright {

class RichText;

// Turns a run stream into standard RTF (\ansi\ansicpg1252, font and color tables, \'hh for
// code page 1252, \uN? for the rest) that ReadRtf reads back to the same text and formats.
// The body is written as runs arrive; the font and color tables, numbered in order of first
// use, are put in front of it by finish(). Equal input gives equal bytes.
class RtfWriter : public RunSink {
public:
    void text(std::u16string_view units, const CharFormat& format) override;
    void paragraphBreak(const CharFormat& format) override;

    // The whole document: header, tables and body. Call once, after the last run.
    std::string finish();

private:
    // Emits the control words that change the current character format into `format`.
    void switchTo(const CharFormat& format);
    int fontIndex(const std::string& family);
    int colorIndex(std::uint32_t rgb);

    struct Font {
        int charset = 0;        // \fcharset: 0 (code page 1252), or the one the name is encoded in
        std::string nameText;   // the name as font-table text, escaped
    };

    // Room in front of the body for the header, which finish() writes there so that the
    // whole document is never copied; a larger header moves the body along.
    static constexpr std::size_t kHeaderRoom = 4096;
    std::string body_ = std::string(kHeaderRoom, ' ');
    std::optional<CharFormat> current_;  // empty until the first run: every attribute is written
    bool currentFontIsAnsi_ = true;      // \'hh in text means code page 1252 only in such a font
    std::vector<Font> fonts_;
    std::unordered_map<std::string, int> fontIndexes_;
    std::vector<std::uint32_t> colors_;  // color table entries after the automatic entry 0
    std::unordered_map<std::uint32_t, int> colorIndexes_;
};

std::string WriteRtf(const RichText& document);

}  // namespace tagwright
