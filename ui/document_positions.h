// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBlock>

#include <cstdint>

class QTextDocument;

// Maps between the editor's positions, where every paragraph break is CR LF (two positions),
// and QTextDocument's, where it is one separator character. Line n starts at
// block(n).position() + n. Each lookup costs a few searches of the document's block tree,
// never a walk over the document; the remembered block is only a first guess, checked
// against the document every time, so edits cannot make an answer stale.
class DocumentPositions {
public:
    // A position inside one block: offset < text length is a character of the block,
    // offset == text length its CR, text length + 1 its LF (blocks other than the last).
    struct Location {
        QTextBlock block;
        int number = 0;  // the block's number, which Qt finds only by a search
        int offset = 0;

        int textLength() const { return block.length() - 1; }
        bool onBreak() const { return offset >= textLength(); }
        // The QTextDocument position; CR and LF both map to the block's separator.
        int qtPosition() const { return block.position() + std::min(offset, textLength()); }
    };

    explicit DocumentPositions(const QTextDocument& document);
    // Follows another document (the editor's was replaced); nothing about the old one is kept.
    void setDocument(const QTextDocument& document);

    std::int32_t length() const;
    // 0 <= p <= length(): callers cut positions back at the contract's entry points.
    Location locate(std::int32_t p) const;
    std::int32_t fromQt(int qtPosition) const;
    static std::int32_t lineStart(const QTextBlock& block) { return block.position() + block.blockNumber(); }

private:
    // Whether line `number` (its block given) holds p.
    static bool contains(const QTextBlock& block, int number, std::int32_t p);

    const QTextDocument* document_;
    mutable int guessedBlock_ = 0;
};
