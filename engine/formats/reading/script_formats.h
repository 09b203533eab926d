// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/reading/script_class.h"
#include "model/char_format.h"

namespace tagwright {

// What a piece of text shows once its styles are resolved: font, size, bold and italic for
// each script class, and what every script shares.
struct ScriptFormats {
    struct Face {
        std::string family = "Times New Roman";
        std::int32_t heightTwips = 240;
        bool bold = false;
        bool italic = false;
        bool operator==(const Face&) const = default;
    };
    std::array<Face, 3> faces;  // by ScriptClass
    bool underline = false;
    bool strikeout = false;
    bool hidden = false;
    bool autoColor = true;
    std::uint32_t rgb = 0;  // 0x00BBGGRR
    // Neutral characters with no strong one before them in the paragraph are complex script
    // (right-to-left runs).
    bool complexByDefault = false;

    Face& face(ScriptClass script) { return faces[static_cast<std::size_t>(script)]; }
    const Face& face(ScriptClass script) const { return faces[static_cast<std::size_t>(script)]; }

    CharFormat formatFor(ScriptClass script) const {
        const Face& f = face(script);
        CharFormat format;
        format.family = f.family;
        format.heightTwips = f.heightTwips;
        format.bold = f.bold;
        format.italic = f.italic;
        format.underline = underline;
        format.strikeout = strikeout;
        format.autoColor = autoColor;
        format.rgb = autoColor ? 0 : rgb;
        return format;
    }
    // formatFor(script) == format, without building the format.
    bool shows(ScriptClass script, const CharFormat& format) const {
        const Face& f = face(script);
        return format.heightTwips == f.heightTwips && format.bold == f.bold && format.italic == f.italic &&
               format.underline == underline && format.strikeout == strikeout && format.autoColor == autoColor &&
               format.rgb == (autoColor ? 0 : rgb) && format.family == f.family;
    }
    bool operator==(const ScriptFormats&) const = default;
};

}  // namespace tagwright
