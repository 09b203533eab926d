// SPDX-License-Identifier: MIT
#include "document_runs.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "char_format_conversion.h"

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

}  // namespace

std::size_t CursorRunSink::FormatHash::operator()(const tagwright::CharFormat& format) const noexcept {
    const std::size_t flags = std::size_t(format.style()) | (std::size_t(format.autoColor) << 4);
    return std::hash<std::string>{}(format.family) ^ (std::size_t(format.heightTwips) << 5) ^
           (std::size_t(format.rgb) << 21) ^ flags;
}

const QTextCharFormat& CursorRunSink::converted(const tagwright::CharFormat& format) {
    auto found = converted_.find(format);
    if (found == converted_.end()) found = converted_.emplace(format, charformat::toQt(format)).first;
    return found->second;
}

void CursorRunSink::text(std::u16string_view units, const tagwright::CharFormat& format) {
    insertText(units, converted(format));
}

void CursorRunSink::insertText(std::u16string_view units, const QTextCharFormat& format) {
    splitParagraphs(
        units, [&](std::u16string_view piece) { cursor_.insertText(toQString(piece), format); },
        [&] { cursor_.insertBlock(QTextBlockFormat(), format); });
}

void CursorRunSink::paragraphBreak(const tagwright::CharFormat& format) {
    cursor_.insertBlock(QTextBlockFormat(), converted(format));
}

void readPlainParagraphs(std::u16string_view units, const tagwright::CharFormat& format, tagwright::RunSink& sink) {
    splitParagraphs(
        units, [&](std::u16string_view piece) { sink.text(piece, format); }, [&] { sink.paragraphBreak(format); });
}

QTextCharFormat paragraphMarkFormat(const QTextBlock& block) {
    // Qt files the format of the separator that ends a block as the next block's char format.
    const QTextBlock next = block.next();
    return next.isValid() ? next.charFormat() : block.charFormat();
}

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
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), qtStart);
            const int to = std::min(fragment.position() + fragment.length(), qtEnd);
            if (from >= to) continue;
            const QString text = fragment.text().mid(from - fragment.position(), to - from);
            const tagwright::CharFormat format = charformat::fromQt(fragment.charFormat());
            splitParagraphs(
                std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())),
                [&](std::u16string_view piece) { sink.text(piece, format); }, [&] { sink.paragraphBreak(format); });
        }
        const bool lastBlock = !block.next().isValid();
        if (!lastBlock && separator >= qtStart && separator < qtEnd)
            pending = PendingBreak{charformat::fromQt(paragraphMarkFormat(block)), atFrameMarker};
    }
    if (pending && !pending->atFrameMarker) sink.paragraphBreak(pending->format);
}
