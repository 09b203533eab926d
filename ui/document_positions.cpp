#include "document_positions.h"

#include <QTextDocument>

#include <algorithm>

DocumentPositions::DocumentPositions(const QTextDocument& document) : document_(document) {}

std::int32_t DocumentPositions::length() const {
    // characterCount() counts every separator once, including the document's final one.
    return document_.characterCount() - 1 + document_.blockCount() - 1;
}

bool DocumentPositions::contains(const QTextBlock& block, std::int32_t p) const {
    if (!block.isValid()) return false;
    const std::int32_t start = lineStart(block);
    const bool last = !block.next().isValid();
    const std::int32_t end = start + block.length() - 1 + (last ? 1 : 2);  // exclusive
    return start <= p && p < end;
}

DocumentPositions::Location DocumentPositions::locate(std::int32_t p) const {
    p = std::clamp<std::int32_t>(p, 0, length());
    QTextBlock block = document_.findBlockByNumber(guessedBlock_);
    if (!contains(block, p)) block = block.isValid() ? block.next() : block;
    if (!contains(block, p)) {
        // Line n starts at position(n) + n: search the largest n whose start is <= p.
        int low = 0;
        int high = document_.findBlock(std::min(p, document_.characterCount() - 1)).blockNumber();
        while (low < high) {
            const int middle = low + (high - low + 1) / 2;
            if (lineStart(document_.findBlockByNumber(middle)) <= p)
                low = middle;
            else
                high = middle - 1;
        }
        block = document_.findBlockByNumber(low);
    }
    guessedBlock_ = block.blockNumber();
    return Location{block, p - lineStart(block)};
}

std::int32_t DocumentPositions::fromQt(int qtPosition) const {
    return qtPosition + document_.findBlock(qtPosition).blockNumber();
}
