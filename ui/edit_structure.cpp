// SPDX-License-Identifier: MIT
#include "edit_structure.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>
#include <vector>

#include "document_runs.h"
#include "structure_conversion.h"

namespace structure {

namespace {

// A piece of units of one format: part of a fragment, or a block's separator (its paragraph
// mark). The separator behind the last block is no unit.
struct Piece {
    int start = 0;
    int end = 0;
    QTextCharFormat format;
    tagwright::ParagraphFormat blockParagraph;
};

// Visits the pieces from `from` on in document order until `visit` returns false.
void forEachPiece(const QTextDocument& document, int from, const std::function<bool(const Piece&)>& visit) {
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        const tagwright::ParagraphFormat paragraph = blockParagraph(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int end = fragment.position() + fragment.length();
            if (end <= from) continue;
            if (!visit({std::max(fragment.position(), from), end, fragment.charFormat(), paragraph})) return;
        }
        if (!block.next().isValid()) return;
        const int separator = block.position() + block.length() - 1;
        if (separator >= from && !visit({separator, separator + 1, paragraphMarkFormat(block), paragraph})) return;
    }
}

// Changes the format of each unit in [from, to).
void changeUnits(QTextDocument& document, int from, int to, const std::function<void(QTextCharFormat&)>& change) {
    std::vector<Piece> pieces;
    forEachPiece(document, from, [&](const Piece& piece) {
        if (piece.start >= to) return false;
        pieces.push_back({piece.start, std::min(piece.end, to), piece.format, piece.blockParagraph});
        return true;
    });
    QTextCursor cursor(&document);
    for (Piece& piece : pieces) {
        change(piece.format);
        cursor.setPosition(piece.start);
        cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
}

}  // namespace

void keepFirstRecordOverJoin(QTextDocument& document, int qtJoin, int inserted) {
    if (qtJoin <= 0 || document.findBlock(qtJoin).position() == qtJoin) return;
    // The record run behind the inserted units ends where another record begins.
    const int runStart = qtJoin + inserted;
    int runEnd = runStart;
    std::optional<tagwright::ParagraphFormat> record;
    forEachPiece(document, runStart, [&](const Piece& piece) {
        const tagwright::ParagraphFormat unit = unitStructure(piece.blockParagraph, piece.format).paragraph;
        if (record && unit != *record) return false;
        record = unit;
        runEnd = piece.end;
        return true;
    });
    const std::optional<tagwright::ParagraphFormat> cell = cellOf(*formatInFront(document, qtJoin));
    changeUnits(document, qtJoin, runEnd, [&](QTextCharFormat& format) { setCell(format, cell); });
}

void giveInsertionStructure(QTextDocument& document, int qtStart, int qtEnd, const std::optional<QTextCharFormat>& before,
                            const std::optional<QTextCharFormat>& after) {
    const QTextBlock first = document.findBlock(qtStart);
    const QTextBlockFormat paragraph = first.blockFormat();
    for (QTextBlock block = first.next(); block.isValid() && block.position() <= qtEnd; block = block.next()) {
        QTextCursor(block).setBlockFormat(paragraph);
        if (first.textList() && block.textList() != first.textList()) first.textList()->add(block);
    }
    changeUnits(document, qtStart, qtEnd, [&](QTextCharFormat& format) { takeInsertionStructure(format, before, after); });
}

BlockRecord blockRecordAt(const QTextDocument& document, int qtPosition) {
    const QTextBlock block = document.findBlock(qtPosition);
    BlockRecord record{block.blockFormat(), std::nullopt, -1};
    if (const QTextList* list = block.textList()) {
        record.list = list->format();
        record.listIndex = list->objectIndex();
    }
    return record;
}

void giveBlockRecord(QTextCursor& cursor, const BlockRecord& record) {
    QTextBlock block = cursor.block();
    if (QTextList* list = block.textList()) list->remove(block);
    cursor.setBlockFormat(record.format);
    if (!record.list) return;
    if (auto* list = qobject_cast<QTextList*>(cursor.document()->object(record.listIndex)); list && list->format() == *record.list) {
        list->add(block);
    } else {
        cursor.createList(*record.list);
    }
}

}  // namespace structure
