// SPDX-License-Identifier: MIT
#include "block_attribute_runs.h"

#include <algorithm>

#include "char_format_conversion.h"

BlockAttributeRuns::Run BlockAttributeRuns::runAt(const QTextBlock& block, int number, int offset) {
    const int textLength = block.length() - 1;
    const int distance = textLength - offset;
    if (number != blockNumber_ || textLength != textLength_ || distance > validDistance_) rebuild(block, number);
    // The first run that ends behind the character, counted from the end of the text.
    const auto run = std::partition_point(runs_.begin(), runs_.end(),
                                          [distance](const StoredRun& stored) { return stored.endDistance >= distance; });
    return Run{textLength - run->endDistance, run->attributes};
}

void BlockAttributeRuns::noteEdit(const QTextBlock& block, int number, int editEnd) {
    if (number != blockNumber_) return;
    textLength_ = block.length() - 1;
    validDistance_ = std::min(validDistance_, textLength_ - editEnd);
}

void BlockAttributeRuns::reset() {
    runs_.clear();
    blockNumber_ = -1;
    validDistance_ = -1;
}

void BlockAttributeRuns::rebuild(const QTextBlock& block, int number) {
    runs_.clear();
    blockNumber_ = number;
    textLength_ = block.length() - 1;
    validDistance_ = textLength_;
    const int blockPosition = block.position();
    int previousFormatIndex = -1;
    tagwright::Attributes attributes;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Fragments are runs of one Qt format; an equal format index needs no second look.
        if (fragment.charFormatIndex() != previousFormatIndex) {
            attributes = charformat::attributesOf(fragment.charFormat());
            previousFormatIndex = fragment.charFormatIndex();
        }
        const int endDistance = textLength_ - (fragment.position() - blockPosition + fragment.length());
        if (!runs_.empty() && runs_.back().attributes == attributes)
            runs_.back().endDistance = endDistance;
        else
            runs_.push_back(StoredRun{endDistance, attributes});
    }
}
