// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

#include <optional>

class QTextCursor;
class QTextDocument;

// The document's structure through the user's edits, kept as the engine's document keeps it
// (see structure_conversion.h for where Qt's formats hold it).
namespace structure {

// Two paragraphs (or table rows) were joined at Qt position `qtJoin`, and `inserted` units went
// in there since. Joined paragraphs are one, with the first one's record, as in a word
// processor: the inserted units and the record run that follows them (a cell of a row, or a
// whole paragraph with its mark) take the record of the unit in front of the join. A join at
// a line's start (the first paragraph was empty) changes nothing.
void keepFirstRecordOverJoin(QTextDocument& document, int qtJoin, int inserted = 0);

// Units [qtStart, qtEnd) came in without structure of their own (plain text, or formatted text
// without links or paragraph records) between the units `before` and `after` (none at the
// document's ends): they take the link and cell text typed there takes, and the paragraphs
// they begin take the format and list of the paragraph they went into.
void giveInsertionStructure(QTextDocument& document, int qtStart, int qtEnd, const std::optional<QTextCharFormat>& before,
                            const std::optional<QTextCharFormat>& after);

// The record a block holds (its format, and its list), taken before an edit that begins at a
// paragraph's start removes the paragraphs up to it: Qt then joins it to the first of them,
// which keeps its own, where the engine's document keeps the record of the paragraph that stays.
struct BlockRecord {
    QTextBlockFormat format;
    std::optional<QTextListFormat> list;
    int listIndex = -1;  // the list's object index, while the list lasts
};
BlockRecord blockRecordAt(const QTextDocument& document, int qtPosition);
// Gives the cursor's block that record, in that list (or one of its format, where the edit
// removed the list's last block).
void giveBlockRecord(QTextCursor& cursor, const BlockRecord& record);

}  // namespace structure
