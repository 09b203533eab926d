// SPDX-License-Identifier: MIT
#include "scan/rule_tags.h"

#include <algorithm>

namespace tagwright {
namespace {

constexpr std::int64_t kUnknownKey = -2;
// The sizes a document can have, 1 to 1638 points, get a slot each.
constexpr std::size_t kSizeSlots = 1639;

}  // namespace

RuleTags::RuleTags(const TTextToFind& rule, const TTextsToFind& table, const DocumentBase& base)
    : rule_(rule),
      kind_(rule.Kind),
      tagsCharacters_(!IsStructureKind(rule.Kind) || rule.Kind == RuleKind::Font),
      closeByName_(table.options.closeByName),
      base_(rule.BodySize ? base.bodySize : rule.Size),
      colorInText_(rule.Template.hasFields()),
      document_(base) {
    if (kind_ == RuleKind::AnySize) keyBySize_.assign(kSizeSlots, kUnknownKey);
    if (kind_ == RuleKind::Font) fontChoice_.emplace(rule, table);
}

std::int64_t RuleTags::key(const AttributeRun& run) {
    switch (kind_) {
    case RuleKind::Format: return run.style == rule_.Style ? 0 : kNoMatch;
    case RuleKind::Size: return run.size == rule_.Size ? 0 : kNoMatch;
    case RuleKind::Color: return run.color == rule_.Color && readable(run) ? 0 : kNoMatch;
    case RuleKind::Style: return (run.style & rule_.Style) == rule_.Style ? 0 : kNoMatch;
    case RuleKind::AnyColor: return readable(run) ? colorKey(run.color) : kNoMatch;
    case RuleKind::AnyBackground: return run.background == clNone ? kNoMatch : colorKey(run.background);
    case RuleKind::AnySize: return run.size == base_ ? kNoMatch : sizeKey(run.size);
    case RuleKind::Font: return run.family == document_.bodyFamily ? kNoMatch : familyKey(run.family);
    default: return kNoMatch;
    }
}

std::int64_t RuleTags::colorKey(TColor color) const {
    const std::vector<TColor>& excluded = rule_.ExcludedColors;
    if (std::find(excluded.begin(), excluded.end(), color) != excluded.end()) return kNoMatch;
    // Automatic color is written as black, so it shares black's key.
    return colorInText_ && color >= 0 ? color & 0xFFFFFF : 0;
}

bool RuleTags::readable(const AttributeRun& run) const {
    return document_.readable == nullptr || document_.readable->writable(run.color, run.background);
}

std::int64_t RuleTags::sizeKey(std::int32_t size) {
    const bool slotted = size >= 0 && static_cast<std::size_t>(size) < kSizeSlots;
    std::int64_t& known = slotted ? keyBySize_[static_cast<std::size_t>(size)]
                                  : keyByOtherSize_.try_emplace(size, kUnknownKey).first->second;
    if (known == kUnknownKey) known = textKey(rule_.Template.expandSize(size, base_));
    return known;
}

std::int64_t RuleTags::familyKey(std::int32_t family) {
    const auto slot = static_cast<std::size_t>(family);
    if (slot >= keyByFamily_.size()) keyByFamily_.resize(slot + 1, kUnknownKey);
    std::int64_t& known = keyByFamily_[slot];
    if (known == kUnknownKey) {
        const std::optional<std::string> name = fontChoice_->nameFor(document_.families->name(family));
        known = name ? textKey(rule_.Template.expandField(*name)) : kNoMatch;
    }
    return known;
}

std::int64_t RuleTags::textKey(std::string text) {
    const auto [entry, added] = keyByText_.try_emplace(text, static_cast<std::int64_t>(textByKey_.size()));
    if (added) textByKey_.push_back(std::move(text));
    return entry->second;
}

std::string RuleTags::tagText(std::int64_t key) const {
    switch (kind_) {
    case RuleKind::AnyColor:
    case RuleKind::AnyBackground: return rule_.Template.expandColor(static_cast<TColor>(key));
    case RuleKind::AnySize:
    case RuleKind::Font: return textByKey_[static_cast<std::size_t>(key)];
    default: return rule_.TagName;
    }
}

RuleTags::Tags& RuleTags::tagsFor(std::int64_t key) {
    // A run's tag is asked for when it opens and again when it closes.
    if (latest_ != nullptr && latestKey_ == key) return *latest_;
    auto found = tags_.find(key);
    if (found == tags_.end()) {
        const std::string text = tagText(key);
        found = tags_.emplace(key, Tags{MakeScanTag("[", text), MakeScanTag("[/", closeByName_ ? ClosingName(text) : text)}).first;
    }
    latestKey_ = key;
    latest_ = &found->second;
    return *latest_;
}

}  // namespace tagwright
