// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBlock>

#include <vector>

#include "model/format_table.h"

// The attribute runs of one block's text, where adjacent fragments that the scan cannot tell
// apart (equal style, size and color) form one run. A lookup is a binary search; the runs are
// rebuilt, by one walk over the block, only when a lookup lands where they may be stale.
//
// Runs are kept by their distance to the end of the block's text: an edit leaves every run
// behind it at the same distance, so a scan that inserts tags in front of the position it
// examines keeps using the runs it built once for the whole block.
class BlockAttributeRuns {
public:
    struct Run {
        int end = 0;  // offset in the block's text, exclusive
        tagwright::Attributes attributes;
    };

    // The run holding the character at `offset` (0 <= offset < text length) of `block`, whose
    // number is `number` (callers know it; Qt would search for it).
    Run runAt(const QTextBlock& block, int number, int offset);
    // The text of `block` (number `number`) was edited, and from offset `editEnd` on it is what
    // it was before. Edits that add or remove blocks, or that the owner cannot describe, call
    // reset() instead.
    void noteEdit(const QTextBlock& block, int number, int editEnd);
    void reset();

private:
    struct StoredRun {
        int endDistance = 0;  // text length - end
        tagwright::Attributes attributes;
    };

    void rebuild(const QTextBlock& block, int number);

    std::vector<StoredRun> runs_;  // in block order, endDistance decreasing
    int blockNumber_ = -1;
    int textLength_ = 0;
    // Lookups farther than this from the end of the text lie in front of an edit: rebuild.
    int validDistance_ = -1;
};
