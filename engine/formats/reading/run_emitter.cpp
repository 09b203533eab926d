// SPDX-License-Identifier: MIT
#include "formats/reading/run_emitter.h"

namespace tagwright {
namespace {

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void RunEmitter::text(std::u16string_view units, const ScriptFormats& formats) {
    if (units.empty() || formats.hidden) return;
    if (heldBreak_) paragraphStart();
    if (cellTabPending_) {
        // The tab ends the cell in front of it.
        cellTabPending_ = false;
        flushText();
        CharFormat tab = formats.formatFor(ScriptClass::Latin);
        tab.role = TextRole::CellSeparator;
        sink_.text(u"\t", tab);
        sink_.cellBoundary();
        if (heldFormat_) sink_.paragraphFormat(*heldFormat_);
        heldFormat_.reset();
    }
    const auto scriptAt = [&](char16_t unit) {
        const auto strong = StrongScriptOf(unit);
        if (strong) lastStrong_ = strong;
        switch (formats.scriptChoice) {
            case ScriptFormats::ScriptChoice::Complex:
                return ScriptClass::Complex;
            case ScriptFormats::ScriptChoice::ByCharacter:
                // A low surrogate is neutral; its high one, just before, set lastStrong_.
                if (!strong && IsLowSurrogate(unit)) return lastStrong_.value_or(ScriptClass::Latin);
                return strong.value_or(ScriptClass::Latin);
            case ScriptFormats::ScriptChoice::ByText:
                break;
        }
        return strong.value_or(lastStrong_.value_or(ScriptClass::Latin));
    };
    std::size_t start = 0;
    ScriptClass script = scriptAt(units[0]);
    for (std::size_t i = 1; i < units.size(); ++i) {
        const ScriptClass next = scriptAt(units[i]);
        if (next == script) continue;
        append(units.substr(start, i - start), script, formats);
        start = i;
        script = next;
    }
    append(units.substr(start), script, formats);
}

void RunEmitter::append(std::u16string_view units, ScriptClass script, const ScriptFormats& formats) {
    if (!text_.empty() && !formats.shows(script, textFormat_)) flushText();
    if (text_.empty()) textFormat_ = formats.formatFor(script);
    text_.append(units);
}

void RunEmitter::flushText() {
    if (text_.empty()) return;
    sink_.text(text_, textFormat_);
    text_.clear();
}

void RunEmitter::emitBreak(const CharFormat& format) {
    flushText();
    sink_.paragraphBreak(format);
    lastStrong_.reset();
    cellTabPending_ = false;
    heldFormat_.reset();
}

void RunEmitter::paragraphStart() {
    if (!heldBreak_) return;
    const CharFormat format = std::move(*heldBreak_);
    heldBreak_.reset();
    emitBreak(format);
}

void RunEmitter::paragraphEnd(const ScriptFormats& mark) {
    paragraphStart();
    paragraph_.reset();
    lastMark_ = mark.formatFor(ScriptClass::Latin);
    if (cellDepth_ > 0) {
        heldBreak_ = lastMark_;
        lastStrong_.reset();
    } else {
        emitBreak(lastMark_);
    }
}

void RunEmitter::lineBreak(const ScriptFormats& formats) {
    paragraphStart();
    emitBreak(formats.formatFor(ScriptClass::Latin));
    if (paragraph_) sink_.paragraphFormat(*paragraph_);
}

void RunEmitter::cellEnd() {
    if (cellDepth_ > 0) --cellDepth_;
    heldBreak_.reset();
    heldFormat_.reset();
    cellTabPending_ = true;
}

void RunEmitter::openLink(std::string target) {
    if (target.empty() && !links_.empty()) target = links_.back();
    links_.push_back(std::move(target));
    link(links_.back());
}

void RunEmitter::closeLink() {
    if (links_.empty()) return;
    links_.pop_back();
    link(links_.empty() ? std::string_view() : std::string_view(links_.back()));
}

void RunEmitter::link(std::string_view url) {
    if (url == link_) return;
    flushText();
    link_ = url;
    sink_.link(url);
}

void RunEmitter::paragraphFormat(const ParagraphFormat& format) {
    paragraph_ = format;
    if (cellTabPending_) {
        heldFormat_ = format;
        return;
    }
    flushText();
    sink_.paragraphFormat(format);
}

void RunEmitter::rowEnd() {
    heldBreak_.reset();
    emitBreak(lastMark_);
}

void RunEmitter::finish() {
    paragraphStart();
    flushText();
}

}  // namespace tagwright
