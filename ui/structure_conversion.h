// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

#include <optional>

#include "model/paragraph_format.h"

// The one place where the engine's document structure and Qt's text formats meet.
//
// The editor's text must stay the text the engine has, position for position, so structure
// goes into formats only, never into text or blocks of its own:
// - a paragraph's alignment and heading level are its block's format, and so are the
//   quotations it is in (each indents it) and its code block (shaded), in properties of it;
// - a list paragraph's block is in a QTextList whose format keeps the whole list record; the
//   list draws no marker of its own, since the label is part of the text (as a reader gives
//   it), and indents by level;
// - a link is an anchor with its target on the characters' (and a break's) format;
// - the cells of a table row share one block, cells separated by a tab, as in the engine: each
//   character (and the row's break) keeps its cell's whole paragraph record in a property of
//   its format, and the block shows as a shaded row. So do the characters of any line that
//   holds more than one paragraph record.
namespace structure {

// What the structure reads give for one position.
struct UnitStructure {
    tagwright::ParagraphFormat paragraph;
    QString link;

    bool operator==(const UnitStructure&) const = default;
};

// Sets a paragraph's alignment, heading level, quotations, code and table look on its block's
// format.
void applyToBlock(const tagwright::ParagraphFormat& format, QTextBlockFormat& block);
// The format of the list a paragraph with `format` belongs to.
QTextListFormat listFormat(const tagwright::ParagraphFormat& format);

// The marker Qt draws for a list of this record (where the label is not in the text).
QTextListFormat::Style markerStyle(const tagwright::ListMembership& list);
// The format of a list that draws its markers: the list of `list`, its marker style set.
QTextListFormat markedListFormat(const tagwright::ListMembership& list);
// Qt numbers every block of a list: a paragraph that continues an item, where markers are
// drawn, stands outside the item's list, indented to its text, and keeps its list record on
// its own format, which blockParagraph() reads.
void keepListOutsideList(const tagwright::ListMembership& list, QTextBlockFormat& block);

// Puts a link target (empty for none) and a cell record (none outside tables) on a format.
void setLink(QTextCharFormat& format, const QString& url);
void setCell(QTextCharFormat& format, const std::optional<tagwright::ParagraphFormat>& cell);
std::optional<tagwright::ParagraphFormat> cellOf(const QTextCharFormat& format);
// The property that holds a cell record, for formats that carry only it.
int cellProperty();

// The paragraph record of a block outside tables, and the structure of a unit whose format is
// `format` (a character's, or a paragraph mark) in a block of record `blockParagraph`.
tagwright::ParagraphFormat blockParagraph(const QTextBlock& block);
UnitStructure unitStructure(const tagwright::ParagraphFormat& blockParagraph, const QTextCharFormat& format);

// Gives text inserted between two units (their formats; none at the document's ends) the
// structure the engine gives it: a link only where both sides are in that link, and the cell
// of the unit behind it, or of the one in front at the very end.
void takeInsertionStructure(QTextCharFormat& format, const std::optional<QTextCharFormat>& before,
                            const std::optional<QTextCharFormat>& after);

}  // namespace structure
