// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/rich_text.h"
#include "structure_description.h"

namespace tagwright::testing {

// A document as StructureDescription writes it, with the characters' formats where they
// change: "«b 18 #ff0000 Arial»" (styles b i u s, points unless the body's, the color unless
// automatic, the family unless the default), "«»" back to plain body text. With `linesOnly`
// the paragraphs' records are left out and a run of paragraph and cell ends is one "|": the
// characters, their formats and links, line by line. Without `sizes` the points are left out.
class FormattedDescription : public StructureDescription {
public:
    FormattedDescription(std::int32_t bodyPoints, bool linesOnly, bool sizes = true)
        : bodyPoints_(bodyPoints), linesOnly_(linesOnly), sizes_(sizes) {
        last_.heightTwips = bodyPoints * 20;
    }

    void paragraphBreak(const CharFormat& format) override {
        if (!linesOnly_) return StructureDescription::paragraphBreak(format);
        if (!out.ends_with("|")) out += "|";
    }
    void cellBoundary() override {
        if (!linesOnly_) return StructureDescription::cellBoundary();
        if (!out.ends_with("|")) out += "|";
    }
    void paragraphFormat(const ParagraphFormat& format) override {
        if (!linesOnly_) StructureDescription::paragraphFormat(format);
    }

    void text(std::u16string_view units, const CharFormat& format) override {
        if (units.empty()) return;
        if (!(looks(format) == looks(last_)) || format.family != last_.family) {
            out += marker(format);
            last_ = format;
        }
        StructureDescription::text(units, format);
    }

private:
    Attributes looks(const CharFormat& format) const {
        Attributes attributes = format.attributes();
        if (!sizes_) attributes.size = bodyPoints_;
        return attributes;
    }

    std::string marker(const CharFormat& format) const {
        std::string parts;
        const auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : " ") + part; };
        std::string styles;
        if (format.bold) styles += 'b';
        if (format.italic) styles += 'i';
        if (format.underline) styles += 'u';
        if (format.strikeout) styles += 's';
        if (!styles.empty()) add(styles);
        if (sizes_ && format.points() != bodyPoints_) add(std::to_string(format.points()));
        if (!format.foreground.automatic) {
            char hex[8];
            const std::uint32_t bgr = format.foreground.rgb;
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
            add(hex);
        }
        if (format.family != CharFormat{}.family) add(format.family);
        return "\u00AB" + parts + "\u00BB";
    }

    std::int32_t bodyPoints_;
    bool linesOnly_;
    bool sizes_;
    CharFormat last_;
};

inline std::string DescribeFormatted(const RichText& document, std::int32_t bodyPoints, bool linesOnly = false, bool sizes = true) {
    FormattedDescription description(bodyPoints, linesOnly, sizes);
    document.writeRuns(description);
    return description.out;
}

}  // namespace tagwright::testing
