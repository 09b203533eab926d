// SPDX-License-Identifier: MIT
#pragma once

#include <QTextCursor>

#include <string_view>
#include <unordered_map>

#include "model/run_sink.h"

class QTextDocument;

// The run stream in and out of a QTextDocument. Only plain paragraphs of formatted text go in:
// every line or paragraph separator becomes a paragraph break, and a paragraph break is a new
// block whose separator carries the paragraph mark's format.
class CursorRunSink : public tagwright::RunSink {
public:
    // Inserts at the cursor and moves it along; the caller owns any edit block.
    explicit CursorRunSink(QTextCursor& cursor) : cursor_(cursor) {}

    void text(std::u16string_view units, const tagwright::CharFormat& format) override;
    void paragraphBreak(const tagwright::CharFormat& format) override;
    // Plain text in a format the document already holds; breaks in it become paragraph breaks.
    void insertText(std::u16string_view units, const QTextCharFormat& format);

private:
    struct FormatHash {
        std::size_t operator()(const tagwright::CharFormat& format) const noexcept;
    };

    // A document has few distinct formats and many runs: each is converted once, and Qt finds
    // a format object it has seen again by its cached hash.
    const QTextCharFormat& converted(const tagwright::CharFormat& format);

    QTextCursor& cursor_;
    std::unordered_map<tagwright::CharFormat, QTextCharFormat, FormatHash> converted_;
};

// Emits the part [qtStart, qtEnd) of a document (QTextDocument positions) as runs: tables,
// lists and frames give their text as paragraphs, line separators give paragraph breaks,
// object placeholders (images) and frame markers give nothing. A block's separator carries the
// paragraph mark's format.
void readRuns(const QTextDocument& document, int qtStart, int qtEnd, tagwright::RunSink& sink);

// Plain text as runs of one format: CR LF, a lone CR or LF and Unicode line and paragraph
// separators each give one paragraph break.
void readPlainParagraphs(std::u16string_view units, const tagwright::CharFormat& format, tagwright::RunSink& sink);

// The format a block's own separator (its paragraph mark) carries.
QTextCharFormat paragraphMarkFormat(const QTextBlock& block);
