// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <optional>

#include "block_attribute_runs.h"
#include "document_positions.h"
#include "format_attributes.h"
#include "model/editor.h"
#include "model/rich_text.h"

// The window's document editor (RichEdit1): a QTextEdit that keeps the engine's Editor
// contract. QTextDocument counts a paragraph break as one position; this adapter counts it as
// CR LF, two positions, and converts formats to and from the engine's in one place.
//
// Only paragraphs of formatted text with their structure enter the document: Enter and
// Shift+Enter both make a paragraph break, and pastes and drops are reduced to paragraphs with
// character formats, links and paragraph records (see structure_conversion.h).
class RichEdit : public QTextEdit, public tagwright::Editor {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);

    // Lines.Clear: an empty document whose typed text gets the default character format.
    void clearDocument();
    // Replaces the whole document (load), and reads it back (save, copy). `draw` changes how
    // the new document shows (the Preview's tables and lists) before the editor lays it out.
    void setRichText(const tagwright::RichText& document, const std::function<void(QTextDocument&)>& draw = {});
    tagwright::RichText toRichText() const;

    // The editor's own clipboard commands: the selection as RTF, HTML and plain text; paste of
    // RTF (through the engine's reader), else HTML, else plain text, reduced to paragraphs of
    // formatted text.
    void CopyToClipboard();
    void PasteFromClipboard();

    // Hides QTextEdit's: the view catches up with the Editor calls first (see catchUpView).
    void ensureCursorVisible();

    // tagwright::Editor
    std::u16string Text() const override;
    std::int32_t TextLength() const override;
    void AppendText(std::int32_t from, std::int32_t to, std::u16string& out) const override;
    void SetSelStart(std::int32_t p) override;
    void SetSelLength(std::int32_t n) override;
    std::int32_t SelStart() const override;
    std::int32_t SelLength() const override;
    tagwright::TFontStyles SelStyle() const override;
    std::int32_t SelSize() const override;
    tagwright::TColor SelColor() const override;
    void InsertText(std::u16string_view text) override;
    std::int32_t AttributeRunEnd(std::int32_t p) const override;
    void ReadRuns(std::int32_t p, std::size_t count, tagwright::RunFields fields, std::vector<tagwright::RunRecord>& runs) const override;
    std::string LinkAt(std::int32_t p) const override;
    tagwright::ParagraphFormat ParagraphAt(std::int32_t p) const override;
    std::int32_t StructureRunEnd(std::int32_t p) const override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A selection in the editor's positions. Qt's cursor cannot stand between the CR and the LF
    // of a break, so the positions last set are kept while Qt's cursor is still the one they
    // were mapped to and the document is unchanged; otherwise Qt's cursor is mapped back.
    struct Selection {
        std::int32_t start = 0;
        std::int32_t end = 0;
        int qtAnchor = 0;
        int qtPosition = 0;
    };

    // Shows `next`, a document parented to this editor, in place of the current one.
    void adoptDocument(QTextDocument* next);
    void forgetSelection();

    Selection currentSelection() const;
    QTextCursor cursorFor(const Selection& selection) const;
    // Moves the end of `cursor`, which stands at the start of `selection`, to its end.
    void selectToEnd(QTextCursor& cursor, const Selection& selection) const;
    void select(std::int32_t start, std::int32_t end);

    // A scan makes thousands of Editor calls a second; laying the document out and moving the
    // view after each would cost far more than the calls themselves. So Editor calls change
    // the document inside one open edit block and keep the selection in setSelection_ alone;
    // the view (layout, the widget's cursor, scrolling) catches up at once when an event
    // reaches the widget or one of the other public operations runs, and otherwise on a timer.
    void letViewLag();
    void catchUpView();
    static bool needsCurrentView(const QEvent* event);
    // Formats as the document holds them, so that inserted text shares its neighbours' format.
    QTextCharFormat formatAt(std::int32_t p) const;
    // A piece of text of one Qt format: a fragment of a line, or a line's paragraph mark (CR LF).
    struct Piece {
        std::int32_t start;
        std::int32_t end;
        int formatIndex;
        QTextBlock block;  // the line it is in, or ends
        bool paragraphMark;
    };
    // The one walk of ReadRuns and StructureRunEnd: from p (< TextLength()) on, in document
    // order, each line's fragments (the first cut at p) and then its paragraph mark, in the
    // format Qt files as the next block's; visit(piece) returns false to stop.
    template <class Visit>
    void walkPieces(std::int32_t p, Visit visit) const;
    // The format of text put in place of [start, end): the insertion point's once the range
    // is gone (a caret when start == end).
    QTextCharFormat insertionFormat(std::int32_t start, std::int32_t end) const;
    // Qt gives typed text the format in front of its cursor: at the start of an empty line the
    // previous line's break, over a selection the selection's last character. Typed text
    // (`typed`, which `deliver` hands to Qt) takes the insertion point's format instead, as
    // InsertText's does, so that what the user types reads as the scan reads it.
    void typeInInsertionFormat(const QString& typed, const std::function<void()>& deliver);
    // A user's edit that joins paragraphs (or table rows) keeps the first one's record over the
    // joined one, as the engine's document does (see edit_structure.h).
    void keepFirstRecordsOverJoins(const std::function<void()>& edit);
    // The three attributes of the selection in force, read once per selection and document
    // state (or handed over by AttributeRunEnd, which reads them at the selection's start).
    const tagwright::Attributes& selectionAttributes() const;
    // Changes to the document that did not come through InsertText.
    void forgetDocumentState();
    tagwright::RichText richTextBetween(int qtStart, int qtEnd) const;
    // Gives text about to go in at Qt position `qtPosition` (or put in before it, `typed` units
    // long) the link and table cell the engine's document gives it.
    void takeInsertionStructure(QTextCharFormat& format, int qtPosition, int typed = 0) const;

    DocumentPositions positions_;
    mutable BlockAttributeRuns attributeRuns_;
    mutable FormatAttributes formatAttributes_;
    mutable std::optional<tagwright::Attributes> selectionAttributes_;
    // The length while Editor calls lag the view: then only InsertText changes the document.
    mutable std::optional<std::int32_t> lengthWhileLagging_;
    bool flushingOwnEdits_ = false;  // the edits Editor calls made reach Qt's signals
    std::optional<Selection> setSelection_;
    bool viewLags_ = false;
    // Whether the document holds any link or paragraph record: the structure reads of a
    // document without them cost nothing.
    bool hasStructure_ = false;
    QTextCursor openEditBlock_;  // non-null while an edit block is open
    QTimer viewTimer_;
};
