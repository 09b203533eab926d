// SPDX-License-Identifier: MIT
#include "rich_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "char_format_conversion.h"
#include "document_runs.h"
#include "edit_structure.h"
#include "mime_export.h"
#include "mime_import.h"
#include "structure_conversion.h"

namespace {

// How long the view may lag behind Editor calls: a scan that lets the window process its
// events still shows its progress several times a second.
constexpr int kViewCatchUpMilliseconds = 100;

}  // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent), positions_(*document()) {
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    document()->setDefaultFont(charformat::toQt(tagwright::defaultCharFormat()).font());
    // Any edit or cursor move other than our own ends what setSelection_ describes.
    connect(document(), &QTextDocument::contentsChange, this, &RichEdit::forgetDocumentState);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichEdit::forgetSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichEdit::forgetSelection);
    viewTimer_.setSingleShot(true);
    viewTimer_.setInterval(kViewCatchUpMilliseconds);
    connect(&viewTimer_, &QTimer::timeout, this, &RichEdit::catchUpView);
    clearDocument();
}

void RichEdit::forgetSelection() {
    if (!viewLags_) setSelection_.reset();
    selectionAttributes_.reset();
}

void RichEdit::forgetDocumentState() {
    forgetSelection();
    lengthWhileLagging_.reset();
    positions_.forgetLine();
    // InsertText keeps the runs up to date with its own edits.
    if (!flushingOwnEdits_) {
        attributeRuns_.reset();
        formatAttributes_.clear();
    }
}

void RichEdit::letViewLag() {
    if (!viewLags_) lengthWhileLagging_.reset();
    if (!viewLags_) viewport()->setUpdatesEnabled(false);  // no painting of a stale layout
    viewLags_ = true;
    // Inside an edit block Qt neither lays out after each change nor places the cursors it
    // moves on screen (which would shape the paragraph text for every read).
    if (openEditBlock_.isNull()) {
        openEditBlock_ = QTextCursor(document());
        openEditBlock_.beginEditBlock();
    }
    if (!viewTimer_.isActive()) viewTimer_.start();
}

void RichEdit::catchUpView() {
    if (!viewLags_) return;
    viewTimer_.stop();
    const Selection wanted = setSelection_.value_or(Selection{});
    if (!openEditBlock_.isNull()) {
        flushingOwnEdits_ = true;
        openEditBlock_.endEditBlock();  // one layout of everything changed since it opened
        flushingOwnEdits_ = false;
        openEditBlock_ = QTextCursor();
    }
    viewLags_ = false;
    viewport()->setUpdatesEnabled(true);
    const QTextCursor cursor = cursorFor(wanted);
    setTextCursor(cursor);  // also scrolls the caret into view
    setSelection_ = Selection{wanted.start, wanted.end, cursor.anchor(), cursor.position()};
}

void RichEdit::ensureCursorVisible() {
    catchUpView();
    QTextEdit::ensureCursorVisible();
}

bool RichEdit::event(QEvent* event) {
    if (needsCurrentView(event)) catchUpView();
    return QTextEdit::event(event);
}

bool RichEdit::viewportEvent(QEvent* event) {
    if (needsCurrentView(event)) catchUpView();
    return QTextEdit::viewportEvent(event);
}

// What the user does and sees must meet the document as it is; anything else (timers, the
// layout's own steps) may wait for the view timer, since each catch-up lays out again what
// changed since the last, and catching up at every event would make a long scan quadratic.
bool RichEdit::needsCurrentView(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

void RichEdit::clearDocument() {
    catchUpView();
    const QTextCharFormat defaultFormat = charformat::toQt(tagwright::defaultCharFormat());
    document()->clear();
    hasStructure_ = false;
    forgetDocumentState();
    QTextCursor cursor(document());
    cursor.setBlockCharFormat(defaultFormat);
    setTextCursor(cursor);
    setCurrentCharFormat(defaultFormat);
}

void RichEdit::setRichText(const tagwright::RichText& document, const std::function<void(QTextDocument&)>& draw) {
    catchUpView();
    // Filled while no layout is attached, the document costs no layout until the editor takes
    // it; the editor then lays it out lazily, from the top, as far as the view needs.
    auto* loaded = new QTextDocument(this);
    loaded->setDefaultFont(this->document()->defaultFont());
    loaded->setUndoRedoEnabled(false);
    QTextCursor cursor(loaded);
    cursor.beginEditBlock();
    cursor.setBlockCharFormat(charformat::toQt(tagwright::defaultCharFormat()));
    CursorRunSink sink(cursor);
    document.writeRuns(sink);
    cursor.endEditBlock();
    if (draw) draw(*loaded);
    loaded->setUndoRedoEnabled(true);
    adoptDocument(loaded);
    hasStructure_ = sink.sawStructure();
}

void RichEdit::adoptDocument(QTextDocument* next) {
    // QTextEdit deletes a replaced document that it or this editor owns, depending on the Qt
    // version; whatever survives the replacement is deleted here.
    const QPointer<QTextDocument> previous = document();
    setDocument(next);
    if (previous && previous->parent() == this) delete previous;
    positions_.setDocument(*next);
    connect(next, &QTextDocument::contentsChange, this, &RichEdit::forgetDocumentState);
    setSelection_.reset();
    forgetDocumentState();
    setTextCursor(QTextCursor(next));
}

tagwright::RichText RichEdit::toRichText() const {
    return richTextBetween(0, document()->characterCount() - 1);
}

tagwright::RichText RichEdit::richTextBetween(int qtStart, int qtEnd) const {
    tagwright::RichText result;
    readRuns(*document(), qtStart, qtEnd, result);
    return result;
}

void RichEdit::CopyToClipboard() {
    catchUpView();
    if (!textCursor().hasSelection()) return;
    QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void RichEdit::PasteFromClipboard() {
    catchUpView();
    const QMimeData* source = QGuiApplication::clipboard()->mimeData();
    if (source && canInsertFromMimeData(source)) insertFromMimeData(source);
    ensureCursorVisible();
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    return exportMimeData(richTextBetween(cursor.selectionStart(), cursor.selectionEnd()));
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && canImportMimeData(*source);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source)) return;
    catchUpView();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    const int blocksBefore = document()->blockCount();
    cursor.removeSelectedText();
    if (hasStructure_ && document()->blockCount() < blocksBefore)
        structure::keepFirstRecordOverJoin(*document(), cursor.position());
    positions_.forgetLine();  // Qt reports the removal only when the edit block ends
    const std::int32_t at = positions_.fromQt(cursor.position());
    const tagwright::RichText pasted = importMimeData(*source, charformat::fromQt(insertionFormat(at, at)));
    const int pastedAt = cursor.position();
    const std::optional<QTextCharFormat> before = formatInFront(*document(), pastedAt);
    const std::optional<QTextCharFormat> after = formatBehind(*document(), pastedAt);
    CursorRunSink sink(cursor);
    pasted.writeRuns(sink);
    // Text without structure of its own goes into the paragraph, cell and link it lands in.
    if (hasStructure_ && !sink.sawStructure())
        structure::giveInsertionStructure(*document(), pastedAt, cursor.position(), before, after);
    cursor.endEditBlock();
    hasStructure_ = hasStructure_ || sink.sawStructure();
    setTextCursor(cursor);
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    // Qt makes Shift+Enter a line separator inside the paragraph; here every break a user
    // makes is a paragraph break (CR LF).
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (enter && (modifiers & Qt::ShiftModifier) && !(modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        QKeyEvent plainEnter(event->type(), event->key(), modifiers & ~Qt::ShiftModifier, event->text(),
                             event->isAutoRepeat(), ushort(event->count()));
        QTextEdit::keyPressEvent(&plainEnter);
        event->setAccepted(plainEnter.isAccepted());
        return;
    }
    keepFirstRecordsOverJoins([&] { typeInInsertionFormat(event->text(), [&] { QTextEdit::keyPressEvent(event); }); });
}

void RichEdit::inputMethodEvent(QInputMethodEvent* event) {
    keepFirstRecordsOverJoins(
        [&] { typeInInsertionFormat(event->commitString(), [&] { QTextEdit::inputMethodEvent(event); }); });
}

void RichEdit::keepFirstRecordsOverJoins(const std::function<void()>& edit) {
    if (!hasStructure_) return edit();
    struct Change {
        int position = 0;
        int added = 0;
    };
    std::optional<Change> first;
    const int blocksBefore = document()->blockCount();
    const QMetaObject::Connection watch = connect(document(), &QTextDocument::contentsChange, this, [&first](int position, int, int added) {
        if (!first) first = Change{position, added};
    });
    edit();
    disconnect(watch);
    if (!first || document()->blockCount() >= blocksBefore) return;
    QTextCursor step(document());
    step.joinPreviousEditBlock();  // one undo step with the edit
    structure::keepFirstRecordOverJoin(*document(), first->position, first->added);
    step.endEditBlock();
}

void RichEdit::typeInInsertionFormat(const QString& typed, const std::function<void()>& deliver) {
    struct Change {
        int position = 0;
        int added = 0;
    } last;
    const QMetaObject::Connection watch = connect(document(), &QTextDocument::contentsChange, this,
                                                  [&last](int position, int, int added) { last = {position, added}; });
    deliver();
    disconnect(watch);
    // Typed text ends at the caret, inside the last change (an input method's change also
    // spans the formats it touched). Only it is formatted again, never what a shortcut did
    // (undo, paste): that inserts other text, or none.
    QTextCursor inserted = textCursor();
    const int end = inserted.position();
    const int begin = end - int(typed.size());
    if (typed.isEmpty() || begin < last.position || end > last.position + last.added) return;
    inserted.setPosition(begin);
    inserted.setPosition(end, QTextCursor::KeepAnchor);
    if (inserted.selectedText() != typed) return;
    const std::int32_t start = positions_.fromQt(begin);
    QTextCharFormat wanted = insertionFormat(start, start + std::int32_t(typed.size()));
    takeInsertionStructure(wanted, begin, int(typed.size()));
    if (inserted.charFormat() == wanted) return;  // the typed text's format: it all has one
    inserted.joinPreviousEditBlock();  // one undo step with the typing
    inserted.setCharFormat(wanted);
    inserted.endEditBlock();
}

std::u16string RichEdit::Text() const {
    std::u16string text;
    text.reserve(std::size_t(TextLength()));
    AppendText(0, TextLength(), text);
    return text;
}

void RichEdit::AppendText(std::int32_t from, std::int32_t to, std::u16string& out) const {
    const std::int32_t length = TextLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (from == to) return;
    // Each line gives its text and, but for the last, its CR LF: the part of them in [from, to).
    const auto appendPart = [&](std::int32_t start, std::u16string_view units) {
        const std::int32_t partFrom = std::max(from, start);
        const std::int32_t partTo = std::min(to, start + std::int32_t(units.size()));
        if (partFrom < partTo) out.append(units.substr(std::size_t(partFrom - start), std::size_t(partTo - partFrom)));
    };
    const DocumentPositions::Location at = positions_.locate(from);
    QTextBlock block = at.block;
    int number = at.number;
    std::int32_t lineStart = from - at.offset;
    for (;;) {
        const QString text = block.text();
        appendPart(lineStart, {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())});
        const QTextBlock next = block.next();
        if (next.isValid()) appendPart(lineStart + std::int32_t(text.size()), u"\r\n");
        if (!next.isValid() || lineStart + std::int32_t(text.size()) + 2 >= to) break;
        lineStart += std::int32_t(text.size()) + 2;
        block = next;
        ++number;
    }
    // A look-ahead reads its next piece from here on.
    positions_.rememberLine(block, number, lineStart);
}

std::int32_t RichEdit::TextLength() const {
    if (!viewLags_) return positions_.length();
    if (!lengthWhileLagging_) lengthWhileLagging_ = positions_.length();
    return *lengthWhileLagging_;
}

RichEdit::Selection RichEdit::currentSelection() const {
    if (viewLags_ && setSelection_) return *setSelection_;
    const QTextCursor cursor = textCursor();
    if (setSelection_ && setSelection_->qtAnchor == cursor.anchor() && setSelection_->qtPosition == cursor.position())
        return *setSelection_;
    return Selection{positions_.fromQt(cursor.selectionStart()), positions_.fromQt(cursor.selectionEnd()),
                     cursor.anchor(), cursor.position()};
}

QTextCursor RichEdit::cursorFor(const Selection& selection) const {
    QTextCursor cursor(document());
    cursor.setPosition(positions_.locate(selection.start).qtPosition());
    selectToEnd(cursor, selection);
    return cursor;
}

void RichEdit::selectToEnd(QTextCursor& cursor, const Selection& selection) const {
    if (selection.end <= selection.start) return;
    // A selection that takes the CR but not the LF still takes Qt's whole separator.
    const DocumentPositions::Location to = positions_.locate(selection.end);
    const bool onLineFeed = to.offset > to.textLength();
    cursor.setPosition(onLineFeed ? to.qtPosition() + 1 : to.qtPosition(), QTextCursor::KeepAnchor);
}

void RichEdit::select(std::int32_t start, std::int32_t end) {
    setSelection_ = Selection{start, end, -1, -1};
    selectionAttributes_.reset();
    letViewLag();
}

void RichEdit::SetSelStart(std::int32_t p) {
    p = std::clamp(p, 0, TextLength());
    select(p, p);
}

void RichEdit::SetSelLength(std::int32_t n) {
    const std::int32_t start = currentSelection().start;
    const std::int32_t end = start + std::clamp(n, 0, TextLength() - start);
    select(start, end);  // the view scrolls to it when it catches up
}

std::int32_t RichEdit::SelStart() const { return currentSelection().start; }

std::int32_t RichEdit::SelLength() const {
    const Selection selection = currentSelection();
    return selection.end - selection.start;
}

QTextCharFormat RichEdit::formatAt(std::int32_t p) const {
    const DocumentPositions::Location at = positions_.locate(p);
    if (at.onBreak()) return paragraphMarkFormat(at.block);
    // A cursor behind a character (not at its block's start) reports that character's format.
    QTextCursor cursor(document());
    cursor.setPosition(at.qtPosition() + 1);
    return cursor.charFormat();
}

QTextCharFormat RichEdit::insertionFormat(std::int32_t start, std::int32_t end) const {
    // Within a line the character in front sets the format. At the start of a line the one in
    // front is the LF of a break (or nothing): the first character after [start, end) sets it,
    // or the paragraph mark it stands on; a line left empty at the end of the document takes
    // the break in front, and a document left empty the default.
    // Inserted text is the writer's own words, whatever the role of the text it takes this from.
    if (start > 0 && positions_.locate(start).offset > 0) return charformat::asBody(formatAt(start - 1));
    if (end < TextLength()) return charformat::asBody(formatAt(end));
    return start > 0 ? charformat::asBody(formatAt(start - 1)) : charformat::toQt(tagwright::defaultCharFormat());
}

const tagwright::Attributes& RichEdit::selectionAttributes() const {
    if (!selectionAttributes_) {
        const Selection selection = currentSelection();
        const DocumentPositions::Location at = positions_.locate(selection.start);
        if (selection.end > selection.start && !at.onBreak())
            selectionAttributes_ = attributeRuns_.runAt(at.block, at.number, at.offset).attributes;
        else if (selection.end > selection.start)
            selectionAttributes_ = charformat::attributesOf(formatAt(selection.start));
        else
            selectionAttributes_ = charformat::attributesOf(insertionFormat(selection.start, selection.start));
    }
    return *selectionAttributes_;
}

tagwright::TFontStyles RichEdit::SelStyle() const { return selectionAttributes().style; }
std::int32_t RichEdit::SelSize() const { return selectionAttributes().size; }
tagwright::TColor RichEdit::SelColor() const { return selectionAttributes().color; }

// A scan inserts at some 100 000 places of a large document, and every search of Qt's trees
// for a block or a position costs cache misses there: so the start is located once, and the
// positions, the length and the attribute runs after the edit are worked out from what the
// edit changed rather than looked up again.
void RichEdit::InsertText(std::u16string_view text) {
    const Selection selection = currentSelection();
    letViewLag();
    const std::int32_t length = TextLength();
    const int blocksBefore = document()->blockCount();
    const DocumentPositions::Location from = positions_.locate(selection.start);
    QTextCursor cursor(document());
    cursor.setPosition(from.qtPosition());
    const int column = std::min(from.offset, from.textLength());  // where the text goes in the block
    // Behind a character of the line, that character sets the format (see insertionFormat):
    // Qt's cursor reports it, and the selection, which lies behind it, does not change it.
    std::optional<QTextCharFormat> format;
    if (from.offset > 0 && from.offset <= from.textLength()) format = charformat::asBody(cursor.charFormat());
    selectToEnd(cursor, selection);
    const int removed = cursor.selectionEnd() - cursor.selectionStart();
    // Whole paragraphs removed in front of what follows leave it its own record.
    std::optional<structure::BlockRecord> behind;
    if (hasStructure_ && removed > 0 && from.offset == 0) behind = structure::blockRecordAt(*document(), cursor.selectionEnd());
    cursor.removeSelectedText();
    const int blocksRemoved = blocksBefore - document()->blockCount();
    if (behind && blocksRemoved > 0) structure::giveBlockRecord(cursor, *behind);
    if (hasStructure_ && blocksRemoved > 0) structure::keepFirstRecordOverJoin(*document(), cursor.position());
    // Qt cannot split a break: at a caret between CR and LF the text goes in front of the CR.
    // The caret still moves on by the text's length, as in any document of this contract.
    const int insertedAt = cursor.position();
    if (hasStructure_) {
        // With nothing removed, that character is still the unit in front.
        const std::optional<QTextCharFormat> front = removed == 0 && format ? format : formatInFront(*document(), insertedAt);
        if (!format) format = insertionFormat(selection.start, selection.start);
        structure::takeInsertionStructure(*format, front, formatBehind(*document(), insertedAt));
    } else if (!format) {
        format = insertionFormat(selection.start, selection.start);
    }
    CursorRunSink(cursor).insertText(text, *format);
    const int inserted = cursor.position() - insertedAt;
    const int blocksInserted = document()->blockCount() - (blocksBefore - blocksRemoved);
    // The paragraphs a break in the text begins take the record of the one it went into.
    if (hasStructure_ && blocksInserted > 0) {
        structure::giveInsertionStructure(*document(), insertedAt, cursor.position(), formatInFront(*document(), insertedAt),
                                          formatBehind(*document(), cursor.position()));
    }
    if (blocksRemoved == 0 && blocksInserted == 0) {
        attributeRuns_.noteEdit(from.block, from.number, column + inserted);
    } else {
        attributeRuns_.reset();
        positions_.forgetLine();
    }
    // Each block inserted or removed is one position in Qt's count and two (CR LF) in ours.
    lengthWhileLagging_ = length - removed - blocksRemoved + inserted + blocksInserted;
    const std::int32_t caret = selection.start + inserted + blocksInserted;
    select(caret, caret);
}

std::int32_t RichEdit::AttributeRunEnd(std::int32_t p) const {
    const std::int32_t length = TextLength();
    p = std::max(p, 0);
    if (p >= length) return length;
    const DocumentPositions::Location at = positions_.locate(p);
    // The character at p sets the attributes; from there the runs of each line and its
    // paragraph mark follow in document order.
    const tagwright::Attributes base = at.onBreak() ? charformat::attributesOf(paragraphMarkFormat(at.block))
                                                    : attributeRuns_.runAt(at.block, at.number, at.offset).attributes;
    // A scan reads the selection's attributes next, where it asked for the run's end.
    const Selection selection = currentSelection();
    if (selection.start == p && selection.end > p) selectionAttributes_ = base;
    int offset = at.onBreak() ? at.textLength() : at.offset;
    std::int32_t lineStart = p - at.offset;
    int number = at.number;
    for (QTextBlock block = at.block; block.isValid(); block = block.next(), offset = 0, ++number) {
        const int textLength = block.length() - 1;
        while (offset < textLength) {
            const BlockAttributeRuns::Run run = attributeRuns_.runAt(block, number, offset);
            if (run.attributes != base) return lineStart + offset;
            offset = run.end;
        }
        if (!block.next().isValid()) break;
        const std::int32_t carriageReturn = lineStart + textLength;
        if (carriageReturn + 1 >= p && charformat::attributesOf(paragraphMarkFormat(block)) != base)
            return carriageReturn;
        lineStart = carriageReturn + 2;
    }
    return length;
}

template <class Visit>
void RichEdit::walkPieces(std::int32_t p, Visit visit) const {
    const DocumentPositions::Location at = positions_.locate(p);
    std::int32_t lineStart = p - at.offset;
    int from = at.onBreak() ? at.textLength() : at.offset;  // where the piece of the first line starts
    for (QTextBlock block = at.block;; block = block.next(), from = 0) {
        const int textLength = block.length() - 1;
        // Fragments follow one another from the block's start (Qt looks each one's position up).
        int fragmentEnd = 0;
        for (auto it = block.begin(); from < textLength && !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentStart = fragmentEnd;
            fragmentEnd += fragment.length();
            if (fragmentEnd <= from) continue;
            if (!visit(Piece{lineStart + std::max(from, fragmentStart), lineStart + fragmentEnd, fragment.charFormatIndex(), block, false}))
                return;
        }
        const QTextBlock next = block.next();
        if (!next.isValid()) return;
        // The paragraph mark, CR and LF, in the format Qt files as the next block's.
        const std::int32_t carriageReturn = lineStart + textLength;
        if (!visit(Piece{carriageReturn, carriageReturn + 2, next.charFormatIndex(), block, true})) return;
        lineStart = carriageReturn + 2;
    }
}

// A scan that looks ahead reads every run of the document in order: one walk over the blocks'
// fragments, each distinct format converted once, costs a fraction of a lookup per run.
void RichEdit::ReadRuns(std::int32_t p, std::size_t count, tagwright::RunFields fields, std::vector<tagwright::RunRecord>& runs) const {
    p = std::max(p, 0);
    if (p >= TextLength() || count == 0) return;
    // Pieces of equal fields join into runs; a run is complete when a piece of other fields
    // follows it, or the text ends.
    std::optional<tagwright::RunRecord> run;
    std::size_t complete = 0;
    bool stopped = false;  // at the end of a line, in front of a run not yet complete
    const QTextDocument& document = *this->document();
    walkPieces(p, [&](const Piece& piece) {
        const tagwright::RunRecord& next = formatAttributes_.of(document, piece.formatIndex, fields);
        if (!run || run->fields() != next.fields()) {
            if (run) {
                runs.push_back(std::move(*run));
                ++complete;
            }
            run = next;
        }
        run->end = piece.end;
        // A line's fragments are reached only from its start, so reading stops at the end of
        // a line: a stop inside a long line would have the next call walk its start again.
        stopped = piece.paragraphMark && complete >= count;
        return !stopped;
    });
    if (!stopped) runs.push_back(std::move(*run));
}

void RichEdit::takeInsertionStructure(QTextCharFormat& format, int qtPosition, int typed) const {
    if (!hasStructure_) return;
    structure::takeInsertionStructure(format, formatInFront(*document(), qtPosition),
                                      formatBehind(*document(), qtPosition + typed));
}

std::string RichEdit::LinkAt(std::int32_t p) const {
    const std::int32_t length = TextLength();
    if (!hasStructure_ || length == 0) return {};
    const QTextCharFormat format = formatAt(std::clamp(p, 0, length - 1));
    if (!format.isAnchor()) return {};
    const QByteArray url = format.anchorHref().toUtf8();
    return std::string(url.constData(), std::size_t(url.size()));
}

tagwright::ParagraphFormat RichEdit::ParagraphAt(std::int32_t p) const {
    const std::int32_t length = TextLength();
    if (!hasStructure_ || length == 0) return {};
    p = std::clamp(p, 0, length - 1);
    const DocumentPositions::Location at = positions_.locate(p);
    return structure::unitStructure(structure::blockParagraph(at.block), formatAt(p)).paragraph;
}

// The structure changes at a paragraph's or a cell's edge or a link's: the fragments of the
// lines from p on, and their paragraph marks, are compared in document order. A line's
// fragments alternate among a few formats: those found to hold the structure at p are not
// read again while the lines' own records stay the same.
std::int32_t RichEdit::StructureRunEnd(std::int32_t p) const {
    const std::int32_t length = TextLength();
    p = std::max(p, 0);
    if (!hasStructure_ || p >= length) return length;
    QTextBlock block = positions_.locate(p).block;
    tagwright::ParagraphFormat blockParagraph = structure::blockParagraph(block);
    const structure::UnitStructure base = structure::unitStructure(blockParagraph, formatAt(p));
    constexpr std::size_t kKnownFormats = 16;
    std::vector<int> sameAsBase;
    std::int32_t end = length;
    const QTextDocument& document = *this->document();
    walkPieces(p, [&](const Piece& piece) {
        if (piece.block != block) {
            block = piece.block;
            tagwright::ParagraphFormat next = structure::blockParagraph(block);
            if (next != blockParagraph) sameAsBase.clear();
            blockParagraph = next;
        }
        if (std::find(sameAsBase.begin(), sameAsBase.end(), piece.formatIndex) != sameAsBase.end()) return true;
        const QTextCharFormat format = document.allFormats().at(piece.formatIndex).toCharFormat();
        if (structure::unitStructure(blockParagraph, format) != base) {
            end = piece.start;
            return false;
        }
        if (sameAsBase.size() < kKnownFormats) sameAsBase.push_back(piece.formatIndex);
        return true;
    });
    return end;
}
