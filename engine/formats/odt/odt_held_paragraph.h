// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/reading/script_formats.h"
#include "formats/reading/script_run_splitter.h"
#include "model/paragraph_format.h"

namespace tagwright::odt {

// A paragraph's text and structure, held until the paragraph ends: a hidden-paragraph
// field anywhere in it hides all of it, the text before the field too.
class HeldParagraph {
public:
    void start() { events_.push_back({Kind::Start, units_.size(), 0}); }
    void text(std::u16string_view units, const ScriptFormats& formats);
    void lineBreak(const ScriptFormats& formats) { events_.push_back({Kind::LineBreak, units_.size(), formatIndex(formats)}); }
    void end(const ScriptFormats& mark) { events_.push_back({Kind::End, units_.size(), formatIndex(mark)}); }
    void paragraphFormat(const ParagraphFormat& format);
    void openLink(std::string target);
    void closeLink() { events_.push_back({Kind::CloseLink, units_.size(), 0}); }

    // Makes the calls held, in order, and forgets them.
    void release(ScriptRunSplitter& runs);
    void drop();

private:
    enum class Kind : std::uint8_t { Start, Text, LineBreak, End, Format, OpenLink, CloseLink };
    struct Event {
        Kind kind;
        std::size_t unitsEnd;  // a Text event's units run from the previous event's end to here
        std::size_t index;     // into formats_, structures_ (Format) or links_ (OpenLink)
    };
    std::size_t formatIndex(const ScriptFormats& formats);

    std::u16string units_;
    std::vector<ScriptFormats> formats_;  // each different from the one before it
    std::vector<ParagraphFormat> structures_;
    std::vector<std::string> links_;
    std::vector<Event> events_;
};

}  // namespace tagwright::odt
