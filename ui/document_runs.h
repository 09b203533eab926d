// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTextCursor>

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/run_sink.h"

class QTextDocument;
class QTextList;

// The run stream in and out of a QTextDocument. Paragraphs of formatted text go in, with their
// structure in formats (see structure_conversion.h): every line or paragraph separator becomes
// a paragraph break, and a paragraph break is a new block whose separator carries the paragraph
// mark's format.
class CursorRunSink : public tagwright::RunSink {
public:
    // Inserts at the cursor and moves it along; the caller owns any edit block.
    explicit CursorRunSink(QTextCursor& cursor);

    void text(std::u16string_view units, const tagwright::CharFormat& format) override;
    void paragraphBreak(const tagwright::CharFormat& format) override;
    void link(std::string_view url) override;
    void paragraphFormat(const tagwright::ParagraphFormat& format) override;
    void cellBoundary() override;
    // Plain text in a format the document already holds; breaks in it become paragraph breaks.
    void insertText(std::u16string_view units, const QTextCharFormat& format);

    // Whether any link or paragraph record other than the default came in.
    bool sawStructure() const { return sawStructure_; }

private:
    struct FormatHash {
        std::size_t operator()(const tagwright::CharFormat& format) const noexcept;
    };

    // A document has few distinct formats and many runs: each is converted once, and Qt finds
    // a format object it has seen again by its cached hash.
    const QTextCharFormat& converted(const tagwright::CharFormat& format);
    // The converted format with the open link and cell.
    QTextCharFormat withStructure(const tagwright::CharFormat& format);
    void openParagraph();
    // Gives the open paragraph's characters so far its record.
    void keepRecordOnCharacters();

    QTextCursor& cursor_;
    std::unordered_map<tagwright::CharFormat, QTextCharFormat, FormatHash> converted_;
    QString openLink_;
    // The open paragraph's record where its characters keep it (see structure_conversion.h).
    std::optional<tagwright::ParagraphFormat> openCell_;
    tagwright::ParagraphFormat openRecord_;
    int paragraphStart_ = 0;  // where the open paragraph (or cell) begins
    // The lists of the paragraphs in a row of list paragraphs, by their list record: a
    // paragraph outside lists ends them.
    std::vector<std::pair<tagwright::ListMembership, QTextList*>> lists_;
    bool sawStructure_ = false;
};

// Emits the part [qtStart, qtEnd) of a document (QTextDocument positions) as runs, with the
// structure its formats keep: Qt's own tables and frames give their text as paragraphs, line
// separators give paragraph breaks, object placeholders (images) and frame markers give
// nothing. A block's separator carries the paragraph mark's format.
void readRuns(const QTextDocument& document, int qtStart, int qtEnd, tagwright::RunSink& sink);

// Plain text as runs of one format: CR LF, a lone CR or LF and Unicode line and paragraph
// separators each give one paragraph break.
void readPlainParagraphs(std::u16string_view units, const tagwright::CharFormat& format, tagwright::RunSink& sink);

// The format a block's own separator (its paragraph mark) carries.
QTextCharFormat paragraphMarkFormat(const QTextBlock& block);

// The format of the unit in front of a QTextDocument position and of the one behind it, a
// block's separator counting as its paragraph mark; none at the document's start and end.
std::optional<QTextCharFormat> formatInFront(const QTextDocument& document, int qtPosition);
std::optional<QTextCharFormat> formatBehind(const QTextDocument& document, int qtPosition);
