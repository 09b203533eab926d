// SPDX-License-Identifier: MIT
#include "formats/reading/script_run_splitter.h"

namespace tagwright {
namespace {

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void ScriptRunSplitter::text(std::u16string_view units, const ScriptFormats& formats) {
    if (units.empty() || formats.hidden) return;
    structure_.beforeText([&] { return formats.formatFor(ScriptClass::Latin); });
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

void ScriptRunSplitter::append(std::u16string_view units, ScriptClass script, const ScriptFormats& formats) {
    if (!text_.empty() && !formats.shows(script, textFormat_)) flush();
    if (text_.empty()) textFormat_ = formats.formatFor(script);
    text_.append(units);
}

void ScriptRunSplitter::flush() {
    if (text_.empty()) return;
    sink_.text(text_, textFormat_);
    text_.clear();
}

}  // namespace tagwright
