// SPDX-License-Identifier: MIT
#include "document_positions.h"

#include <QTextDocument>

DocumentPositions::DocumentPositions(const QTextDocument& document) : document_(&document) {}

void DocumentPositions::setDocument(const QTextDocument& document) {
    document_ = &document;
    line_.reset();
}

std::int32_t DocumentPositions::length() const {
    // characterCount() counts every separator once, including the document's final one.
    return document_->characterCount() - 1 + document_->blockCount() - 1;
}

DocumentPositions::Location DocumentPositions::locate(std::int32_t p) const {
    if (line_ && p >= line_->start) {
        Line line = *line_;
        for (int walked = 0; walked <= kLinesWalked; ++walked) {
            // The text and the CR, or the end of the text on the last line; then the LF.
            const std::int32_t textEnd = line.start + line.block.length() - 1;
            const QTextBlock next = p > textEnd ? line.block.next() : QTextBlock();
            if (p <= textEnd || (p == textEnd + 1 && next.isValid())) {
                line_ = line;
                return Location{line.block, line.number, p - line.start, line.start - line.number};
            }
            if (!next.isValid()) break;
            line = Line{next, line.number + 1, textEnd + 2};
        }
    }
    return search(p);
}

DocumentPositions::Location DocumentPositions::search(std::int32_t p) const {
    // Line n starts at position(n) + n: search the largest n whose start is <= p.
    int low = 0;
    int high = document_->findBlock(std::min(p, document_->characterCount() - 1)).blockNumber();
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (document_->findBlockByNumber(middle).position() + middle <= p)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document_->findBlockByNumber(low);
    const int blockPosition = block.position();
    line_ = Line{block, low, blockPosition + low};
    return Location{block, low, p - (blockPosition + low), blockPosition};
}

std::int32_t DocumentPositions::fromQt(int qtPosition) const {
    return qtPosition + document_->findBlock(qtPosition).blockNumber();
}
