// SPDX-License-Identifier: MIT
#include "formats/odt/odt_held_paragraph.h"

namespace tagwright::odt {

void HeldParagraph::text(std::u16string_view units, const ScriptFormats& formats) {
    const std::size_t format = formatIndex(formats);
    units_.append(units);
    events_.push_back({Kind::Text, units_.size(), format});
}

void HeldParagraph::paragraphFormat(const ParagraphFormat& format) {
    events_.push_back({Kind::Format, units_.size(), structures_.size()});
    structures_.push_back(format);
}

void HeldParagraph::openLink(std::string target) {
    events_.push_back({Kind::OpenLink, units_.size(), links_.size()});
    links_.push_back(std::move(target));
}

std::size_t HeldParagraph::formatIndex(const ScriptFormats& formats) {
    if (formats_.empty() || !(formats_.back() == formats)) formats_.push_back(formats);
    return formats_.size() - 1;
}

void HeldParagraph::release(ScriptRunSplitter& runs) {
    StructureEmitter& structure = runs.structure();
    const std::u16string_view units = units_;
    std::size_t start = 0;
    for (const Event& event : events_) {
        switch (event.kind) {
            case Kind::Start:
                structure.paragraphStart();
                break;
            case Kind::Text:
                runs.text(units.substr(start, event.unitsEnd - start), formats_[event.index]);
                break;
            case Kind::LineBreak:
                structure.lineBreak(formats_[event.index].formatFor(ScriptClass::Latin));
                break;
            case Kind::End:
                structure.paragraphEnd(formats_[event.index].formatFor(ScriptClass::Latin));
                break;
            case Kind::Format:
                structure.paragraphFormat(structures_[event.index]);
                break;
            case Kind::OpenLink:
                structure.openLink(std::move(links_[event.index]));
                break;
            case Kind::CloseLink:
                structure.closeLink();
                break;
        }
        start = event.unitsEnd;
    }
    drop();
}

void HeldParagraph::drop() {
    units_.clear();
    formats_.clear();
    structures_.clear();
    links_.clear();
    events_.clear();
}

}  // namespace tagwright::odt
