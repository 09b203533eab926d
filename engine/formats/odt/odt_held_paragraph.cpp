// SPDX-License-Identifier: MIT
#include "formats/odt/odt_held_paragraph.h"

namespace tagwright::odt {

void HeldParagraph::text(std::u16string_view units, const ScriptFormats& formats) {
    const std::size_t format = formatIndex(formats);
    units_.append(units);
    events_.push_back({Kind::Text, units_.size(), format});
}

std::size_t HeldParagraph::formatIndex(const ScriptFormats& formats) {
    if (formats_.empty() || !(formats_.back() == formats)) formats_.push_back(formats);
    return formats_.size() - 1;
}

void HeldParagraph::release(RunEmitter& emitter) {
    const std::u16string_view units = units_;
    std::size_t start = 0;
    for (const Event& event : events_) {
        switch (event.kind) {
            case Kind::Start:
                emitter.paragraphStart();
                break;
            case Kind::Text:
                emitter.text(units.substr(start, event.unitsEnd - start), formats_[event.format]);
                break;
            case Kind::LineBreak:
                emitter.lineBreak(formats_[event.format]);
                break;
            case Kind::End:
                emitter.paragraphEnd(formats_[event.format]);
                break;
        }
        start = event.unitsEnd;
    }
    drop();
}

void HeldParagraph::drop() {
    units_.clear();
    formats_.clear();
    events_.clear();
}

}  // namespace tagwright::odt
