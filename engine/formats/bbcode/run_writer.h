// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bbcode/tag_effect.h"
#include "model/run_sink.h"

namespace tagwright {

inline bool IsBlock(StructureTag tag) {
    return tag == StructureTag::Align || tag == StructureTag::Heading || tag == StructureTag::List ||
           tag == StructureTag::OpenItem || tag == StructureTag::ClosedItem || tag == StructureTag::Table;
}

// Writes the runs with the formats and the structure of the tags open around them. Block tags
// stand on lines of their own, as a forum shows them: one that opens after text on its line, or
// text that follows one closed on its line, begins a new paragraph. The cells of a table row
// share a line, a tab between them, as every reader of the documents gives them.
class RunWriter {
public:
    RunWriter(RunSink& sink, std::int32_t baseSizePoints) : sink_(sink) { outside_.format.heightTwips = baseSizePoints * 20; }

    void text(std::u16string_view units) {
        if (units.empty() || betweenCells()) {
            return;
        }
        if (breakOwed_) {
            paragraphBreak();
        }
        syncStructure();
        sink_.text(units, format());
        paragraphHasText_ = true;
    }
    void paragraphBreak() {
        if (!paragraphHasText_) {
            syncStructure();
        }
        sink_.paragraphBreak(format());
        startParagraph();
        lineHasCell_ = false;
    }
    // `selfTarget`: the text a link whose text is its target encloses.
    void open(const TagEffect& effect, std::string selfTarget) {
        const StructureTag tag = effect.structure;
        if (IsBlock(tag) && paragraphHasText_) {
            paragraphBreak();
        }
        if (tag == StructureTag::OpenItem) {
            return;  // it only begins its item's line
        }
        if (tag == StructureTag::Table) {
            tables_.push_back({nextTable_++});
        } else if (tag == StructureTag::Row && !tables_.empty()) {
            if (lineHasCell_ || paragraphHasText_) {
                paragraphBreak();
            }
            ++tables_.back().row;
            tables_.back().column = -1;
        } else if (tag == StructureTag::Cell && !tables_.empty()) {
            if (++tables_.back().column > 0) {
                // The tab belongs to the cell in front of it, whose record is already out.
                syncLink();
                sink_.text(u"\t", format());
                sink_.cellBoundary();
                startParagraph();
            }
            lineHasCell_ = true;
        }
        Active open{&effect, tag == StructureTag::SelfLink ? std::move(selfTarget) : effect.link, nextSerial_++};
        if (tag == StructureTag::Cell && !tables_.empty()) {
            open.cell = TableCell{.table = tables_.back().index, .row = tables_.back().row, .column = tables_.back().column};
        }
        active_.push_back(std::move(open));
        apply(active_.size() - 1);
    }
    bool inList() const { return current().inList; }
    bool paragraphHasText() const { return paragraphHasText_; }
    // The innermost tag closes at once; a crossing one is found from the inside out, and only
    // the tags inside it are applied again.
    void close(const TagEffect& effect) {
        auto found = std::find_if(active_.rbegin(), active_.rend(), [&](const Active& open) { return open.effect == &effect; });
        const std::size_t at = static_cast<std::size_t>(active_.rend() - found) - 1;
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < active_.size(); ++i) {
            apply(i);
        }
        if (effect.structure == StructureTag::Table && !tables_.empty()) {
            tables_.pop_back();
        }
        breakOwed_ = breakOwed_ || (IsBlock(effect.structure) && paragraphHasText_);
    }

private:
    // What the text inside a tag and all the tags around it looks like and belongs to.
    struct State {
        CharFormat format;
        ParagraphFormat block;
        std::int32_t link = -1;  // the open tag whose link the text is in; none when -1
        TFontStyles styles = 0;
        bool betweenCells = false;  // inside a row, outside its cells: layout no forum shows
        bool inList = false;
    };
    struct Active {
        const TagEffect* effect;
        std::string link;
        std::uint64_t serial;  // tells this tag from every other, for its link
        TableCell cell{};  // a cell's place, taken when it opens
        State state{};
    };
    struct OpenTable {
        std::int32_t index;
        std::int32_t row = -1;
        std::int32_t column = -1;
    };

    bool betweenCells() const { return current().betweenCells; }
    const State& current() const { return active_.empty() ? outside_ : active_.back().state; }
    const CharFormat& format() const { return current().format; }
    const ParagraphFormat& block() const { return current().block; }
    // The link is kept once, by its tag, however many tags open inside it.
    const std::string& link() const {
        static const std::string kNoLink;
        return current().link < 0 ? kNoLink : active_[static_cast<std::size_t>(current().link)].link;
    }

    void startParagraph() {
        paragraphHasText_ = false;
        breakOwed_ = false;
        sentBlock_ = ParagraphFormat{};
    }

    // The link's text is compared only when another tag's link is current, so a long link
    // with many tags inside it is compared once.
    void syncLink() {
        const std::uint64_t tag = current().link < 0 ? 0 : active_[static_cast<std::size_t>(current().link)].serial;
        if (tag == sentLinkTag_) {
            return;
        }
        sentLinkTag_ = tag;
        if (link() != sentLink_) {
            sink_.link(link());
            sentLink_ = link();
        }
    }

    // The link and the paragraph's record go out before the text they hold; a break keeps the
    // link open, so a link reopened on the next line goes on across it.
    void syncStructure() {
        syncLink();
        if (!(block() == sentBlock_)) {
            sink_.paragraphFormat(block());
            sentBlock_ = block();
        }
    }

    // Styles add up; the innermost color, size, font, link and block tags win; lists nest.
    void apply(std::size_t at) {
        Active& open = active_[at];
        const TagEffect& effect = *open.effect;
        State state = at == 0 ? outside_ : active_[at - 1].state;
        state.styles |= effect.styles;
        if (effect.color) {
            state.format.foreground =
                *effect.color == clWindowText ? Color::Automatic() : Color::Rgb(static_cast<std::uint32_t>(*effect.color));
        }
        if (effect.heightTwips) {
            state.format.heightTwips = *effect.heightTwips;
        }
        if (effect.family) {
            state.format.family = *effect.family;
        }
        switch (effect.structure) {
            case StructureTag::Link:
            case StructureTag::SelfLink: state.link = static_cast<std::int32_t>(at); break;
            case StructureTag::Align: state.block.align = effect.block.align; break;
            case StructureTag::Heading: state.block.heading = effect.block.heading; break;
            case StructureTag::List:
                state.block.list.kind = effect.block.list.kind;
                state.block.list.style = effect.block.list.style;
                ++state.block.list.level;
                state.inList = true;
                break;
            case StructureTag::Cell:
                if (open.cell.table >= 0) {
                    state.block.cell = open.cell;
                }
                state.betweenCells = false;
                break;
            case StructureTag::Table: state.betweenCells = false; break;
            case StructureTag::Row: state.betweenCells = true; break;
            default: break;
        }
        state.format.bold = (state.styles & fsBold) != 0;
        state.format.italic = (state.styles & fsItalic) != 0;
        state.format.underline = (state.styles & fsUnderline) != 0;
        state.format.strikeout = (state.styles & fsStrikeOut) != 0;
        open.state = std::move(state);
    }

    RunSink& sink_;
    State outside_;
    std::vector<Active> active_;
    std::vector<OpenTable> tables_;
    std::int32_t nextTable_ = 0;
    ParagraphFormat sentBlock_;
    std::string sentLink_;
    std::uint64_t sentLinkTag_ = 0;  // the serial of the tag whose link went out last; 0 for none
    std::uint64_t nextSerial_ = 1;
    bool paragraphHasText_ = false;
    bool breakOwed_ = false;
    bool lineHasCell_ = false;
};

}  // namespace tagwright
