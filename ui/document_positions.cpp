// SPDX-License-Identifier: MIT
#include "document_positions.h"

#include <QTextDocument>

#include <algorithm>

DocumentPositions::DocumentPositions(const QTextDocument& document) : document_(&document) {}

void DocumentPositions::setDocument(const QTextDocument& document) {
    document_ = &document;
    guessedBlock_ = 0;
}

std::int32_t DocumentPositions::length() const {
    // characterCount() counts every separator once, including the document's final one.
    return document_->characterCount() - 1 + document_->blockCount() - 1;
}

bool DocumentPositions::contains(const QTextBlock& block, int number, std::int32_t p) {
    if (!block.isValid()) return false;
    const std::int32_t start = block.position() + number;
    const bool last = !block.next().isValid();
    const std::int32_t end = start + block.length() - 1 + (last ? 1 : 2);  // exclusive
    return start <= p && p < end;
}

DocumentPositions::Location DocumentPositions::locate(std::int32_t p) const {
    // A scan walks forward: the line of the previous lookup, or the one after it, mostly holds p.
    int number = guessedBlock_;
    QTextBlock block = document_->findBlockByNumber(number);
    if (!contains(block, number, p) && block.isValid()) block = block.next(), ++number;
    if (!contains(block, number, p)) {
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
        number = low;
        block = document_->findBlockByNumber(low);
    }
    guessedBlock_ = number;
    return Location{block, number, p - (block.position() + number)};
}

std::int32_t DocumentPositions::fromQt(int qtPosition) const {
    return qtPosition + document_->findBlock(qtPosition).blockNumber();
}
