// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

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
    Color foreground;
    Color background;
    bool linkStyle = false;
    // How each character picks its set. ByText: by its script, a neutral one (digits, spaces,
    // ASCII punctuation) by the strong text before it in the paragraph, as LibreOffice does.
    // ByCharacter: by its script, a neutral one Latin; Complex: the complex set whatever the
    // script; as Word does for runs without and with w:rtl or w:cs.
    enum class ScriptChoice : std::uint8_t { ByText, ByCharacter, Complex };
    ScriptChoice scriptChoice = ScriptChoice::ByText;
    // What the text is to the document: the writer's, or a label the reader generated.
    TextRole role = TextRole::Body;

    Face& face(ScriptClass script) { return faces[static_cast<std::size_t>(script)]; }
    const Face& face(ScriptClass script) const { return faces[static_cast<std::size_t>(script)]; }

private:
    // The fields of formatFor(script) in the order of CharFormat::tie().
    auto fieldsFor(ScriptClass script) const {
        const Face& f = face(script);
        return std::tie(f.heightTwips, f.bold, f.italic, underline, strikeout, foreground, background, linkStyle, role,
                        f.family);
    }

public:
    CharFormat formatFor(ScriptClass script) const {
        CharFormat format;
        format.tie() = fieldsFor(script);
        return format;
    }
    // formatFor(script) == format, without building the format.
    bool shows(ScriptClass script, const CharFormat& format) const { return format.tie() == fieldsFor(script); }
    bool operator==(const ScriptFormats&) const = default;
};

}  // namespace tagwright
