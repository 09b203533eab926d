// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/reading/run_emitter.h"
#include "formats/reading/script_formats.h"

namespace tagwright::odt {

// A paragraph's calls to the run emitter, held until the paragraph ends: a hidden-paragraph
// field anywhere in it hides all of it, the text before the field too.
class HeldParagraph {
public:
    void start() { events_.push_back({Kind::Start, units_.size(), 0}); }
    void text(std::u16string_view units, const ScriptFormats& formats);
    void lineBreak(const ScriptFormats& formats) { events_.push_back({Kind::LineBreak, units_.size(), formatIndex(formats)}); }
    void end(const ScriptFormats& mark) { events_.push_back({Kind::End, units_.size(), formatIndex(mark)}); }

    // Makes the calls held, in order, and forgets them.
    void release(RunEmitter& emitter);
    void drop();

private:
    enum class Kind : std::uint8_t { Start, Text, LineBreak, End };
    struct Event {
        Kind kind;
        std::size_t unitsEnd;  // a Text event's units run from the previous event's end to here
        std::size_t format;    // index into formats_
    };
    std::size_t formatIndex(const ScriptFormats& formats);

    std::u16string units_;
    std::vector<ScriptFormats> formats_;  // each different from the one before it
    std::vector<Event> events_;
};

}  // namespace tagwright::odt
