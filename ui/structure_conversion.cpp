// SPDX-License-Identifier: MIT
#include "structure_conversion.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextList>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace structure {

namespace {

using tagwright::Alignment;
using tagwright::ParagraphFormat;

// Next to char_format_conversion's properties.
constexpr int kCellProperty = QTextFormat::UserProperty + 10;
constexpr int kListProperty = QTextFormat::UserProperty + 11;
// Qt hashes a list of numbers by its type alone, so formats that differ only in their cell
// share a hash, and every insertion of text compares its format with each of them (a table's
// cells times the character formats in them): the record's own hash tells them apart.
constexpr int kCellHashProperty = QTextFormat::UserProperty + 12;
// A block that continues the list item before it (its list is the item's).
constexpr int kContinuesItemProperty = QTextFormat::UserProperty + 13;
// The quotations a block is in, outermost first: their ids and authors, one after the other.
constexpr int kQuotesProperty = QTextFormat::UserProperty + 14;
// A block that is a line of code: its code block's id and language.
constexpr int kCodeProperty = QTextFormat::UserProperty + 15;
// The shade of a table row's block, and of a line of code.
constexpr QRgb kTableRowShade = 0xEEF2F7;
constexpr QRgb kCodeShade = 0xF2F2F2;
// How far each quotation indents its block, in pixels.
constexpr qreal kQuoteIndent = 24;

QList<int> encode(const ParagraphFormat& format) {
    const tagwright::ListMembership& list = format.list;
    const tagwright::TableCell& cell = format.cell;
    return {int(format.align), list.level, int(list.kind), int(list.style), list.start, format.heading,
            cell.table, cell.row, cell.column, cell.rowSpan, cell.columnSpan, int(list.continuesItem), list.id,
            int(cell.headerRow), format.spaceBeforeTwips, format.spaceAfterTwips};
}

std::optional<ParagraphFormat> decode(const QVariant& value) {
    const QList<int> fields = value.value<QList<int>>();
    if (fields.size() != 16) return std::nullopt;
    ParagraphFormat format;
    format.align = Alignment(fields[0]);
    format.list = {fields[1], tagwright::ListKind(fields[2]), tagwright::NumberStyle(fields[3]), fields[4], fields[11] != 0, fields[12]};
    format.heading = fields[5];
    format.cell = {fields[6], fields[7], fields[8], fields[9], fields[10], fields[13] != 0};
    format.spaceBeforeTwips = fields[14];
    format.spaceAfterTwips = fields[15];
    return format;
}

// A record that holds only the list a paragraph is in.
ParagraphFormat listOnly(const tagwright::ListMembership& list) {
    ParagraphFormat format;
    format.list = list.ofList();
    return format;
}

Qt::Alignment qtAlignment(Alignment align) {
    switch (align) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

Alignment alignmentOf(Qt::Alignment qt) {
    if (qt & Qt::AlignHCenter) return Alignment::Center;
    if (qt & Qt::AlignRight) return Alignment::Right;
    if (qt & Qt::AlignJustify) return Alignment::Justify;
    return Alignment::Left;
}

}  // namespace

void applyToBlock(const ParagraphFormat& format, QTextBlockFormat& block) {
    block.setAlignment(qtAlignment(format.align));
    block.setHeadingLevel(format.heading);
    // Qt's margins are points here, as the characters' sizes are: the twips come back whole.
    block.setTopMargin(format.spaceBeforeTwips / 20.0);
    block.setBottomMargin(format.spaceAfterTwips / 20.0);
    if (format.list.continuesItem)
        block.setProperty(kContinuesItemProperty, true);
    else
        block.clearProperty(kContinuesItemProperty);
    if (format.inTable())
        block.setBackground(QColor(kTableRowShade));
    else if (format.isCode())
        block.setBackground(QColor(kCodeShade));
    else
        block.clearBackground();
    if (format.inQuote()) {
        QStringList quotes;
        for (const tagwright::Quotation& quote : format.quotes)
            quotes << QString::number(quote.id) << QString::fromStdString(quote.author);
        block.setProperty(kQuotesProperty, quotes);
        block.setLeftMargin(kQuoteIndent * qreal(format.quotes.size()));
    } else {
        block.clearProperty(kQuotesProperty);
        block.clearProperty(QTextFormat::BlockLeftMargin);
    }
    if (format.isCode())
        block.setProperty(kCodeProperty, QStringList{QString::number(format.code.id), QString::fromStdString(format.code.language)});
    else
        block.clearProperty(kCodeProperty);
}

QTextListFormat listFormat(const ParagraphFormat& format) {
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListStyleUndefined);
    list.setIndent(format.list.level);
    list.setProperty(kListProperty, QVariant::fromValue(encode(listOnly(format.list))));
    return list;
}

QTextListFormat markedListFormat(const tagwright::ListMembership& list) {
    ParagraphFormat paragraph;
    paragraph.list = list;
    QTextListFormat format = listFormat(paragraph);
    format.setStyle(markerStyle(list));
    return format;
}

void keepListOutsideList(const tagwright::ListMembership& list, QTextBlockFormat& block) {
    block.setIndent(list.level);
    block.setProperty(kListProperty, QVariant::fromValue(encode(listOnly(list))));
}

QTextListFormat::Style markerStyle(const tagwright::ListMembership& list) {
    if (list.kind == tagwright::ListKind::Bullet) {
        static constexpr QTextListFormat::Style kBullets[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                                              QTextListFormat::ListSquare};
        return kBullets[std::max(list.level - 1, 0) % 3];
    }
    switch (list.style) {
    case tagwright::NumberStyle::LowerLetter:
        return QTextListFormat::ListLowerAlpha;
    case tagwright::NumberStyle::UpperLetter:
        return QTextListFormat::ListUpperAlpha;
    case tagwright::NumberStyle::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case tagwright::NumberStyle::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case tagwright::NumberStyle::Decimal:
        break;
    }
    return QTextListFormat::ListDecimal;
}

void setLink(QTextCharFormat& format, const QString& url) {
    if (url.isEmpty()) {
        format.clearProperty(QTextFormat::IsAnchor);
        format.clearProperty(QTextFormat::AnchorHref);
        return;
    }
    format.setAnchor(true);
    format.setAnchorHref(url);
}

void setCell(QTextCharFormat& format, const std::optional<ParagraphFormat>& cell) {
    if (cell) {
        format.setProperty(kCellProperty, QVariant::fromValue(encode(*cell)));
        format.setProperty(kCellHashProperty, int(tagwright::ParagraphFormatHash{}(*cell)));
    } else {
        format.clearProperty(kCellProperty);
        format.clearProperty(kCellHashProperty);
    }
}

std::optional<ParagraphFormat> cellOf(const QTextCharFormat& format) {
    return format.hasProperty(kCellProperty) ? decode(format.property(kCellProperty)) : std::nullopt;
}

int cellProperty() { return kCellProperty; }

ParagraphFormat blockParagraph(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    ParagraphFormat paragraph;
    paragraph.align = alignmentOf(format.alignment());
    paragraph.heading = format.headingLevel();
    paragraph.spaceBeforeTwips = static_cast<std::int32_t>(std::lround(format.topMargin() * 20));
    paragraph.spaceAfterTwips = static_cast<std::int32_t>(std::lround(format.bottomMargin() * 20));
    const QTextList* list = block.textList();
    const std::optional<ParagraphFormat> kept = list ? decode(list->format().property(kListProperty)) : decode(format.property(kListProperty));
    if (kept) paragraph.list = kept->list;
    if (list || kept) paragraph.list.continuesItem = format.boolProperty(kContinuesItemProperty);
    const QStringList quotes = format.property(kQuotesProperty).toStringList();
    for (qsizetype i = 0; i + 1 < quotes.size(); i += 2)
        paragraph.quotes.push_back({quotes[i].toInt(), quotes[i + 1].toStdString()});
    if (const QStringList code = format.property(kCodeProperty).toStringList(); code.size() == 2)
        paragraph.code = {true, code[0].toInt(), code[1].toStdString()};
    return paragraph;
}

// A cell record keeps numbers only: the quotations and code of a table row are its block's.
UnitStructure unitStructure(const ParagraphFormat& blockParagraph, const QTextCharFormat& format) {
    UnitStructure unit{cellOf(format).value_or(blockParagraph), QString()};
    unit.paragraph.quotes = blockParagraph.quotes;
    unit.paragraph.code = blockParagraph.code;
    if (format.isAnchor()) unit.link = format.anchorHref();
    return unit;
}

// A scan inserts tags at some 100 000 places, mostly where the format already has the
// structure wanted: it is changed only where it differs, and a cell record is copied as
// the owner keeps it rather than read and written again.
void takeInsertionStructure(QTextCharFormat& format, const std::optional<QTextCharFormat>& before,
                            const std::optional<QTextCharFormat>& after) {
    const auto linkOf = [](const QTextCharFormat& f) { return f.isAnchor() ? f.anchorHref() : QString(); };
    const QString link = before && after && linkOf(*before) == linkOf(*after) ? linkOf(*after) : QString();
    if (linkOf(format) != link) setLink(format, link);
    const std::optional<QTextCharFormat>& owner = after ? after : before;
    const QVariant cell = owner ? owner->property(kCellProperty) : QVariant();
    if (format.property(kCellProperty) == cell) return;
    if (cell.isValid()) {
        format.setProperty(kCellProperty, cell);
        format.setProperty(kCellHashProperty, owner->property(kCellHashProperty));
    } else {
        format.clearProperty(kCellProperty);
        format.clearProperty(kCellHashProperty);
    }
}

}  // namespace structure
