// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBlock>

#include <algorithm>
#include <cstdint>
#include <optional>

class QTextDocument;

// Maps between the editor's positions, where every paragraph break is CR LF (two positions),
// and QTextDocument's, where it is one separator character. Line n starts at
// block(n).position() + n.
//
// Every search of Qt's trees for a block or a position costs cache misses in a large document,
// and a scan locates some 100 000 places, each on the line of the one before or a little
// further on. So a lookup remembers its line, and the next one walks on from there: within
// the line it costs no search at all. Edits inside the remembered line leave its start where
// it was; the owner calls forgetLine() after any other change to the document.
class DocumentPositions {
public:
    // A position inside one block: offset < text length is a character of the block,
    // offset == text length its CR, text length + 1 its LF (blocks other than the last).
    struct Location {
        QTextBlock block;
        int number = 0;         // the block's number, which Qt finds only by a search
        int offset = 0;
        int blockPosition = 0;  // the block's QTextDocument position, likewise

        int textLength() const { return block.length() - 1; }
        bool onBreak() const { return offset >= textLength(); }
        // The QTextDocument position; CR and LF both map to the block's separator.
        int qtPosition() const { return blockPosition + std::min(offset, textLength()); }
    };

    explicit DocumentPositions(const QTextDocument& document);
    // Follows another document (the editor's was replaced); nothing about the old one is kept.
    void setDocument(const QTextDocument& document);

    std::int32_t length() const;
    // 0 <= p <= length(): callers cut positions back at the contract's entry points.
    Location locate(std::int32_t p) const;
    std::int32_t fromQt(int qtPosition) const;

    // A reader that walked on through the lines says where it stopped, `start` being the
    // position where line `number` (its block given) starts.
    void rememberLine(const QTextBlock& block, int number, std::int32_t start) const { line_ = Line{block, number, start}; }
    // The document changed other than inside the remembered line.
    void forgetLine() { line_.reset(); }

private:
    struct Line {
        QTextBlock block;
        int number = 0;
        std::int32_t start = 0;
    };
    // A walk on from the remembered line passes at most this many lines before a search is
    // cheaper.
    static constexpr int kLinesWalked = 4;

    Location search(std::int32_t p) const;

    const QTextDocument* document_;
    mutable std::optional<Line> line_;
};
