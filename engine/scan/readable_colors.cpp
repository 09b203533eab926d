// SPDX-License-Identifier: MIT
#include "scan/readable_colors.h"

#include <algorithm>

#include "rules/color_contrast.h"

namespace tagwright {
namespace {

// A system color (automatic text among them) is the forum's own: nothing is written for it.
bool IsRgb(TColor color) { return color >= 0 && color <= 0xFFFFFF; }

}  // namespace

ReadableColors::ReadableColors(const TTextsToFind& table) {
    for (const TColor post : table.options.postBackgrounds) {
        if (IsRgb(post)) posts_.push_back(static_cast<std::uint32_t>(post));
    }
    for (const TTextToFind& rule : table) {
        if (rule.Kind == RuleKind::AnyBackground) carriers_.push_back(&rule.ExcludedColors);
    }
}

bool ReadableColors::writable(TColor color, TColor background) {
    if (posts_.empty() || !IsRgb(color) || !IsRgb(background) || carried(background)) return true;
    if (ContrastRatio(static_cast<std::uint32_t>(color), static_cast<std::uint32_t>(background)) < kReadableContrast) {
        return true;
    }
    return onPosts(color) >= kReadableContrast;
}

bool ReadableColors::carried(TColor background) const {
    return std::any_of(carriers_.begin(), carriers_.end(), [background](const std::vector<TColor>* excluded) {
        return std::find(excluded->begin(), excluded->end(), background) == excluded->end();
    });
}

double ReadableColors::onPosts(TColor color) {
    const auto [entry, added] = onPosts_.try_emplace(color, 0.0);
    if (added) {
        double lowest = kMaxContrast;
        for (const std::uint32_t post : posts_) {
            lowest = std::min(lowest, ContrastRatio(static_cast<std::uint32_t>(color), post));
        }
        entry->second = lowest;
    }
    return entry->second;
}

}  // namespace tagwright
