// SPDX-License-Identifier: MIT
#include "document_runs.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "char_format_conversion.h"
#include "model/field_hash.h"
#include "structure_conversion.h"

namespace {

// QTextDocument's frame markers: structure, never text.
constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

bool isBreak(char16_t unit) {
    return unit == u'\r' || unit == u'\n' || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator;
}

bool isStructure(char16_t unit) {
    return unit == QChar::ObjectReplacementCharacter || unit == kBeginningOfFrame || unit == kEndOfFrame;
}

// Splits units at breaks (CR LF counts once) and drops structure characters, so that what
// reaches the document or the sink is plain paragraphs.
template <typename OnText, typename OnBreak>
void splitParagraphs(std::u16string_view units, OnText onText, OnBreak onBreak) {
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i <= units.size(); ++i) {
        const bool end = i == units.size();
        if (!end && !isBreak(units[i]) && !isStructure(units[i])) continue;
        if (i > pieceStart) onText(units.substr(pieceStart, i - pieceStart));
        if (!end && isBreak(units[i])) {
            if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;
            onBreak();
        }
        pieceStart = i + 1;
    }
}

QString toQString(std::u16string_view units) {
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace

std::size_t CursorRunSink::FormatHash::operator()(const tagwright::CharFormat& format) const noexcept {
    return tagwright::HashFields(format);
}

const QTextCharFormat& CursorRunSink::converted(const tagwright::CharFormat& format) {
    auto found = converted_.find(format);
    if (found == converted_.end()) found = converted_.emplace(format, charformat::toQt(format)).first;
    return found->second;
}

CursorRunSink::CursorRunSink(QTextCursor& cursor) : cursor_(cursor), paragraphStart_(cursor.position()) {}

QTextCharFormat CursorRunSink::withStructure(const tagwright::CharFormat& format) {
    QTextCharFormat result = converted(format);
    if (!openLink_.isEmpty()) structure::setLink(result, openLink_);
    if (openCell_) structure::setCell(result, openCell_);
    return result;
}

void CursorRunSink::openParagraph() {
    paragraphStart_ = cursor_.position();
    openCell_.reset();
    openRecord_ = {};
}

void CursorRunSink::keepRecordOnCharacters() {
    openCell_ = openRecord_;
    QTextCursor cell(cursor_);
    cell.setPosition(paragraphStart_);
    cell.setPosition(cursor_.position(), QTextCursor::KeepAnchor);
    QTextCharFormat record;
    structure::setCell(record, openCell_);
    if (cell.hasSelection()) cell.mergeCharFormat(record);
}

void CursorRunSink::text(std::u16string_view units, const tagwright::CharFormat& format) {
    insertText(units, withStructure(format));
}

void CursorRunSink::insertText(std::u16string_view units, const QTextCharFormat& format) {
    splitParagraphs(
        units, [&](std::u16string_view piece) { cursor_.insertText(toQString(piece), format); },
        [&] { cursor_.insertBlock(QTextBlockFormat(), format); });
}

void CursorRunSink::paragraphBreak(const tagwright::CharFormat& format) {
    cursor_.insertBlock(QTextBlockFormat(), withStructure(format));
    openParagraph();
}

void CursorRunSink::link(std::string_view url) {
    openLink_ = QString::fromUtf8(url.data(), qsizetype(url.size()));
    sawStructure_ = sawStructure_ || !url.empty();
}

void CursorRunSink::cellBoundary() {
    // The line holds more than one record: the block cannot keep the one that ends here.
    if (!openCell_) keepRecordOnCharacters();
    openParagraph();
}

void CursorRunSink::paragraphFormat(const tagwright::ParagraphFormat& format) {
    sawStructure_ = sawStructure_ || format != tagwright::ParagraphFormat{};
    QTextBlockFormat blockFormat = cursor_.blockFormat();
    structure::applyToBlock(format, blockFormat);
    cursor_.setBlockFormat(blockFormat);
    const QTextBlock block = cursor_.block();
    if (format.inList()) {
        const auto same = std::find_if(lists_.begin(), lists_.end(), [&](const auto& entry) { return entry.first == format.list.ofList(); });
        if (same == lists_.end()) {
            lists_.emplace_back(format.list.ofList(), cursor_.createList(structure::listFormat(format)));
        } else if (block.textList() != same->second) {
            if (block.textList()) block.textList()->remove(block);
            same->second->add(block);
        }
    } else {
        if (block.textList()) block.textList()->remove(block);
        if (!format.inTable()) lists_.clear();
    }
    // A cell's record, or that of a paragraph that begins inside a line, comes with its text or
    // behind it: the text it has so far takes it too.
    openRecord_ = format;
    openCell_.reset();
    if (format.inTable() || paragraphStart_ > block.position()) keepRecordOnCharacters();
}

void readPlainParagraphs(std::u16string_view units, const tagwright::CharFormat& format, tagwright::RunSink& sink) {
    splitParagraphs(
        units, [&](std::u16string_view piece) { sink.text(piece, format); }, [&] { sink.paragraphBreak(format); });
}

std::optional<QTextCharFormat> formatInFront(const QTextDocument& document, int qtPosition) {
    if (qtPosition <= 0) return std::nullopt;
    const QTextBlock block = document.findBlock(qtPosition);
    // At a block's start the unit in front is the previous block's separator.
    if (qtPosition == block.position()) return block.charFormat();
    QTextCursor cursor(block);
    cursor.setPosition(qtPosition);
    return cursor.charFormat();
}

std::optional<QTextCharFormat> formatBehind(const QTextDocument& document, int qtPosition) {
    const QTextBlock block = document.findBlock(qtPosition);
    if (!block.isValid()) return std::nullopt;
    if (qtPosition >= block.position() + block.length() - 1) {
        if (!block.next().isValid()) return std::nullopt;
        return paragraphMarkFormat(block);
    }
    QTextCursor cursor(block);
    cursor.setPosition(qtPosition + 1);
    return cursor.charFormat();
}

QTextCharFormat paragraphMarkFormat(const QTextBlock& block) {
    // Qt files the format of the separator that ends a block as the next block's char format.
    const QTextBlock next = block.next();
    return next.isValid() ? next.charFormat() : block.charFormat();
}

namespace {

// Gives the sink the structure calls in front of each unit read out of a document.
class StructureEmitter {
public:
    explicit StructureEmitter(tagwright::RunSink& sink) : sink_(sink) {}

    // A paragraph begins; `block` holds it.
    void beginParagraph(const QTextBlock& block) {
        blockParagraph_ = structure::blockParagraph(block);
        open_.reset();
    }
    // The unit of the paragraph now read has `format`: a record other than the open one inside
    // a line is the next cell of a table row.
    void unit(const QTextCharFormat& format) {
        const structure::UnitStructure unit = structure::unitStructure(blockParagraph_, format);
        if (open_ != unit.paragraph) {
            if (open_) sink_.cellBoundary();
            if (unit.paragraph != tagwright::ParagraphFormat{}) sink_.paragraphFormat(unit.paragraph);
            open_ = unit.paragraph;
        }
        if (unit.link != link_) {
            link_ = unit.link;
            sink_.link(toUtf8(unit.link));
        }
    }
    void end() {
        if (!link_.isEmpty()) sink_.link({});
    }

private:
    tagwright::RunSink& sink_;
    tagwright::ParagraphFormat blockParagraph_;
    std::optional<tagwright::ParagraphFormat> open_;
    QString link_;
};

}  // namespace

void readRuns(const QTextDocument& document, int qtStart, int qtEnd, tagwright::RunSink& sink) {
    // Qt puts an empty block in front of a frame (a table) and behind its end; those are
    // structure, not paragraphs. A break at a frame marker only counts when a paragraph
    // follows it, so a table at the end leaves no empty line behind.
    struct PendingBreak {
        tagwright::CharFormat format;
        bool atFrameMarker = false;
    };
    std::optional<PendingBreak> pending;
    bool previousEndedFrame = false;
    StructureEmitter structure(sink);
    for (QTextBlock block = document.findBlock(qtStart); block.isValid() && block.position() < qtEnd;
         block = block.next()) {
        const int separator = block.position() + block.length() - 1;
        const char16_t separatorUnit = document.characterAt(separator).unicode();
        const bool atFrameMarker = separatorUnit == kBeginningOfFrame || separatorUnit == kEndOfFrame;
        const bool structureOnly = block.length() == 1 && (separatorUnit == kBeginningOfFrame || previousEndedFrame);
        previousEndedFrame = separatorUnit == kEndOfFrame;
        if (structureOnly) continue;
        if (pending) sink.paragraphBreak(pending->format);
        pending.reset();
        structure.beginParagraph(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), qtStart);
            const int to = std::min(fragment.position() + fragment.length(), qtEnd);
            if (from >= to) continue;
            const QString text = fragment.text().mid(from - fragment.position(), to - from);
            const QTextCharFormat qtFormat = fragment.charFormat();
            structure.unit(qtFormat);
            const tagwright::CharFormat format = charformat::fromQt(qtFormat);
            splitParagraphs(
                std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())),
                [&](std::u16string_view piece) { sink.text(piece, format); }, [&] { sink.paragraphBreak(format); });
        }
        const bool lastBlock = !block.next().isValid();
        if (!lastBlock && separator >= qtStart && separator < qtEnd) {
            const QTextCharFormat mark = paragraphMarkFormat(block);
            structure.unit(mark);
            pending = PendingBreak{charformat::fromQt(mark), atFrameMarker};
        }
    }
    if (pending && !pending->atFrameMarker) sink.paragraphBreak(pending->format);
    structure.end();
}
