// SPDX-License-Identifier: MIT
#include "model/rich_text.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "errors.h"
#include "model/document_structure.h"
#include "model/format_table.h"
#include "model/gap_buffer.h"
#include "model/run_table.h"

namespace tagwright {

namespace {

constexpr std::uint32_t kMaxLength = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());

bool isBreakUnit(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

}  // namespace

// Invariants: text_.size() == runs_.length() <= kMaxLength; 0 <= selStart_ <= selEnd_ <= length.
struct RichText::Impl {
    GapBuffer<char16_t> text_;
    RunTable runs_;
    FormatTable formats_;
    std::uint32_t defaultFormat_ = formats_.intern(CharFormat{});
    std::uint32_t selStart_ = 0;
    std::uint32_t selEnd_ = 0;
    // The selection's format index, worked out at the first attribute read after the
    // selection or the text last changed: the scan reads every rule's attribute afresh.
    mutable std::optional<std::uint32_t> selectionFormat_;
    // Made at the first link or paragraph record the run stream brings.
    std::optional<DocumentStructure> structure_;
    // While the run stream appends: where the open paragraph (or cell) begins, and the link
    // and paragraph record the appended text takes.
    std::uint32_t openParagraphStart_ = 0;
    std::uint32_t openLink_ = 0;
    std::uint32_t openParagraph_ = 0;
    // Cells appended with row span 0, by table, row and column: where their first and last
    // paragraphs begin, until rowSpanKnown() gives their span. Edits end the wait.
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::pair<std::uint32_t, std::uint32_t>> unspannedCells_;

    std::uint32_t length() const { return runs_.length(); }

    std::uint32_t clamp(std::int64_t p) const {
        return static_cast<std::uint32_t>(std::clamp<std::int64_t>(p, 0, length()));
    }

    // Throws before anything changes when the text would grow past 32-bit signed positions.
    void ensureRoom(std::size_t added, std::uint32_t removed = 0) const {
        if (added > kMaxLength - (length() - removed)) throw EInvalidOperation();
    }

    std::uint32_t formatIndexAt(std::uint32_t p) const { return runs_.runFormat(runs_.runAt(p)); }

    // In front of the caret, except at the start of a later line (the unit in front is the LF
    // of a break), where text typed goes with the line it starts: the character behind the
    // caret, or the break's own format at the very end.
    std::uint32_t insertionFormatIndexAt(std::uint32_t p) const {
        if (length() == 0) return defaultFormat_;
        if (p == 0) return formatIndexAt(0);
        if (text_[p - 1] == u'\n' && p < length()) return formatIndexAt(p);
        return formatIndexAt(p - 1);
    }

    // The insertion point's format as inserted text takes it: the writer's own words, whatever
    // the role of the text around them (typing behind a list label adds no label text).
    std::uint32_t insertedFormatIndexAt(std::uint32_t p) {
        const std::uint32_t index = insertionFormatIndexAt(p);
        if (formats_.format(index).role == TextRole::Body) return index;
        CharFormat body = formats_.format(index);
        body.role = TextRole::Body;
        return formats_.intern(body);
    }

    std::uint32_t selectionFormatIndex() const {
        if (!selectionFormat_) {
            selectionFormat_ = selEnd_ > selStart_ ? formatIndexAt(selStart_) : insertionFormatIndexAt(selStart_);
        }
        return *selectionFormat_;
    }

    void select(std::uint32_t start, std::uint32_t end) {
        selStart_ = start;
        selEnd_ = end;
        selectionFormat_.reset();
    }

    // The first run behind `run` whose attributes differ from its own, and where it starts
    // (runCount() and the length when none does): runs differ in format, and neighbours that
    // differ only in what the scan does not read (the family, a fraction of a point) join.
    std::pair<std::size_t, std::uint32_t> attributeRunEnd(std::size_t run) const {
        const Attributes& attributes = formats_.attributes(runs_.runFormat(run));
        while (++run < runs_.runCount() && formats_.attributes(runs_.runFormat(run)) == attributes) {
        }
        return {run, run < runs_.runCount() ? runs_.runStart(run) : length()};
    }

    // The fields of run `run` that `fields` asks for, as RunFieldsOf gives them.
    auto runFields(std::size_t run, RunFields fields) const {
        const std::uint32_t format = runs_.runFormat(run);
        return RunFieldsOf(formats_.format(format), formats_.attributes(format), fields);
    }

    const Attributes& selectionAttributes() const { return formats_.attributes(selectionFormatIndex()); }

    DocumentStructure& structure() {
        if (!structure_) structure_.emplace(length());
        return *structure_;
    }

    void insert(std::uint32_t p, std::u16string_view units, std::uint32_t format, std::uint32_t link,
                std::uint32_t paragraph) {
        selectionFormat_.reset();
        if (p < length()) unspannedCells_.clear();
        text_.moveGap(p);
        text_.insertAtGap(std::span<const char16_t>(units.data(), units.size()));
        const auto count = static_cast<std::uint32_t>(units.size());
        if (structure_) structure_->insert(p, count, link, paragraph);
        runs_.insert(p, count, format);
    }

    // Text inserted at caret p is in a link only where the characters on both sides are, so
    // that tags at a link's edges stay outside it; it belongs to the paragraph of the
    // character behind the caret (the one in front at the very end).
    std::pair<std::uint32_t, std::uint32_t> insertionStructureAt(std::uint32_t p) const {
        if (!structure_ || length() == 0) return {0, 0};
        const DocumentStructure& s = *structure_;
        const std::uint32_t link = p > 0 && p < length() && s.linkAt(p - 1) == s.linkAt(p) ? s.linkAt(p) : 0;
        return {link, s.paragraphAt(p < length() ? p : p - 1)};
    }

    void erase(std::uint32_t from, std::uint32_t to) {
        selectionFormat_.reset();
        unspannedCells_.clear();
        bool joinsParagraphs = false;
        if (structure_) {
            for (std::uint32_t p = from; p < to && !joinsParagraphs; ++p) joinsParagraphs = isBreakUnit(text_[p]);
        }
        text_.moveGap(from);
        text_.eraseAfterGap(to - from);
        runs_.erase(from, to);
        if (!structure_) return;
        structure_->erase(from, to);
        // Paragraphs joined by the edit are one, with the first one's record, as in a word
        // processor.
        if (joinsParagraphs && from > 0 && from < length() && !isBreakUnit(text_[from - 1])) {
            const RunTable& paragraphs = structure_->paragraphRuns();
            structure_->setParagraph(from, paragraphs.runEnd(paragraphs.runAt(from)), structure_->paragraphAt(from - 1));
        }
    }

    void append(std::u16string_view units, const CharFormat& format) {
        ensureRoom(units.size());
        insert(length(), units, formats_.intern(format), openLink_, openParagraph_);
    }

    void openParagraph() {
        openParagraphStart_ = length();
        openParagraph_ = 0;
    }
};

RichText::RichText() : impl_(std::make_unique<Impl>()) {}
RichText::~RichText() = default;
RichText::RichText(RichText&&) noexcept = default;
RichText& RichText::operator=(RichText&&) noexcept = default;
RichText::RichText(const RichText& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
RichText& RichText::operator=(const RichText& other) {
    if (this != &other) impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}

void RichText::text(std::u16string_view units, const CharFormat& format) {
    if (!units.empty()) impl_->append(units, format);
}

void RichText::paragraphBreak(const CharFormat& format) {
    impl_->append(u"\r\n", format);
    impl_->openParagraph();
}

void RichText::link(std::string_view url) {
    Impl& d = *impl_;
    d.openLink_ = url.empty() ? 0 : d.structure().internLink(url);
}

void RichText::paragraphFormat(const ParagraphFormat& format) {
    Impl& d = *impl_;
    if (!d.structure_ && format == ParagraphFormat{}) return;
    const std::uint32_t record = d.structure().internParagraph(format);
    if (record == d.openParagraph_) return;
    d.openParagraph_ = record;
    d.structure_->setParagraph(d.openParagraphStart_, d.length(), record);
    if (format.inTable() && format.cell.rowSpan == 0) {
        const auto [cell, inserted] = d.unspannedCells_.try_emplace(
            std::make_tuple(format.cell.table, format.cell.row, format.cell.column), d.openParagraphStart_, d.openParagraphStart_);
        cell->second.second = d.openParagraphStart_;
    }
}

// The cell's paragraphs lie between its first and the end of its last (nested tables' among them).
void RichText::rowSpanKnown(const TableCell& cell) {
    Impl& d = *impl_;
    const auto waiting = d.unspannedCells_.find(std::make_tuple(cell.table, cell.row, cell.column));
    if (waiting == d.unspannedCells_.end()) return;
    const auto [first, last] = waiting->second;
    d.unspannedCells_.erase(waiting);
    const RunTable& paragraphs = d.structure_->paragraphRuns();
    const std::uint32_t end = last < d.length() ? paragraphs.runEnd(paragraphs.runAt(last)) : d.length();
    d.structure_->setRowSpan(first, end, cell);
    d.openParagraph_ = d.structure_->withRowSpan(d.openParagraph_, cell);
}

void RichText::cellBoundary() { impl_->openParagraph(); }

void RichText::writeRuns(RunSink& sink) const {
    const Impl& d = *impl_;
    const DocumentStructure* structure = d.structure_ ? &*d.structure_ : nullptr;
    std::u16string piece;
    std::uint32_t link = 0;
    bool paragraphStart = true;
    for (std::uint32_t p = 0; p < d.length();) {
        const std::size_t run = d.runs_.runAt(p);
        std::uint32_t end = d.runs_.runEnd(run);
        if (structure != nullptr) {
            const RunTable& paragraphs = structure->paragraphRuns();
            const std::size_t paragraphRun = paragraphs.runAt(p);
            // A record that begins inside a line is the next cell of a table row.
            if (!paragraphStart && paragraphs.runStart(paragraphRun) == p) {
                sink.cellBoundary();
                paragraphStart = true;
            }
            const std::uint32_t paragraph = paragraphs.runFormat(paragraphRun);
            if (paragraphStart && paragraph != 0) sink.paragraphFormat(structure->paragraph(paragraph));
            const RunTable& links = structure->linkRuns();
            const std::size_t linkRun = links.runAt(p);
            if (links.runFormat(linkRun) != link) {
                link = links.runFormat(linkRun);
                sink.link(structure->linkTarget(link));
            }
            end = std::min({end, paragraphs.runEnd(paragraphRun), links.runEnd(linkRun)});
        }
        paragraphStart = false;
        const CharFormat& format = d.formats_.format(d.runs_.runFormat(run));
        if (isBreakUnit(d.text_[p])) {
            // CR LF is one break; a lone CR or LF left behind by an edit counts as one too.
            p += (d.text_[p] == u'\r' && p + 1 < end && d.text_[p + 1] == u'\n') ? 2 : 1;
            sink.paragraphBreak(format);
            paragraphStart = true;
            continue;
        }
        std::uint32_t pieceEnd = p;
        while (pieceEnd < end && !isBreakUnit(d.text_[pieceEnd])) ++pieceEnd;
        piece.clear();
        d.text_.appendTo(p, pieceEnd, piece);
        sink.text(piece, format);
        p = pieceEnd;
    }
    if (link != 0) sink.link({});
}

CharFormat RichText::formatAt(std::int32_t p) const { return impl_->formats_.format(impl_->formatIndexAt(impl_->clamp(p))); }

CharFormat RichText::insertionFormatAt(std::int32_t p) const {
    CharFormat format = impl_->formats_.format(impl_->insertionFormatIndexAt(impl_->clamp(p)));
    format.role = TextRole::Body;
    return format;
}

std::string_view RichText::linkAt(std::int32_t p) const {
    const Impl& d = *impl_;
    if (!d.structure_ || d.length() == 0) return {};
    return d.structure_->linkTarget(d.structure_->linkAt(std::min(d.clamp(p), d.length() - 1)));
}

const ParagraphFormat& RichText::paragraphFormatAt(std::int32_t p) const {
    static const ParagraphFormat kPlain;
    const Impl& d = *impl_;
    if (!d.structure_ || d.length() == 0) return kPlain;
    return d.structure_->paragraph(d.structure_->paragraphAt(std::min(d.clamp(p), d.length() - 1)));
}

std::string RichText::LinkAt(std::int32_t p) const { return std::string(linkAt(p)); }

ParagraphFormat RichText::ParagraphAt(std::int32_t p) const { return paragraphFormatAt(p); }

std::int32_t RichText::StructureRunEnd(std::int32_t p) const {
    const Impl& d = *impl_;
    if (!d.structure_ || d.length() == 0) return TextLength();
    const std::uint32_t at = std::min(d.clamp(p), d.length() - 1);
    const RunTable& links = d.structure_->linkRuns();
    const RunTable& paragraphs = d.structure_->paragraphRuns();
    return static_cast<std::int32_t>(std::min(links.runEnd(links.runAt(at)), paragraphs.runEnd(paragraphs.runAt(at))));
}

void RichText::clear() { impl_ = std::make_unique<Impl>(); }

std::u16string RichText::Text() const {
    std::u16string all;
    all.reserve(impl_->length());
    AppendText(0, TextLength(), all);
    return all;
}

void RichText::AppendText(std::int32_t from, std::int32_t to, std::u16string& out) const {
    impl_->text_.appendTo(impl_->clamp(from), impl_->clamp(to), out);
}

std::pair<std::u16string_view, std::u16string_view> RichText::textPieces() const {
    const std::span<const char16_t> front = impl_->text_.front();
    const std::span<const char16_t> back = impl_->text_.back();
    return {{front.data(), front.size()}, {back.data(), back.size()}};
}

std::int32_t RichText::TextLength() const { return static_cast<std::int32_t>(impl_->length()); }

void RichText::SetSelStart(std::int32_t p) {
    const std::uint32_t caret = impl_->clamp(p);
    impl_->select(caret, caret);
}

void RichText::SetSelLength(std::int32_t n) {
    impl_->select(impl_->selStart_, impl_->clamp(std::int64_t{impl_->selStart_} + std::max(n, 0)));
}

std::int32_t RichText::SelStart() const { return static_cast<std::int32_t>(impl_->selStart_); }
std::int32_t RichText::SelLength() const { return static_cast<std::int32_t>(impl_->selEnd_ - impl_->selStart_); }

TFontStyles RichText::SelStyle() const { return impl_->selectionAttributes().style; }
std::int32_t RichText::SelSize() const { return impl_->selectionAttributes().size; }
TColor RichText::SelColor() const { return impl_->selectionAttributes().color; }

void RichText::InsertText(std::u16string_view text) {
    Impl& d = *impl_;
    d.ensureRoom(text.size(), d.selEnd_ - d.selStart_);
    if (d.selEnd_ > d.selStart_) d.erase(d.selStart_, d.selEnd_);
    const std::uint32_t caret = d.selStart_;
    const auto [link, paragraph] = d.insertionStructureAt(caret);
    d.insert(caret, text, d.insertedFormatIndexAt(caret), link, paragraph);
    const std::uint32_t behind = caret + static_cast<std::uint32_t>(text.size());
    d.select(behind, behind);
}

std::int32_t RichText::AttributeRunEnd(std::int32_t p) const {
    const Impl& d = *impl_;
    const std::uint32_t from = d.clamp(p);
    if (from >= d.length()) return TextLength();
    return static_cast<std::int32_t>(d.attributeRunEnd(d.runs_.runAt(from)).second);
}

void RichText::ReadRuns(std::int32_t p, std::size_t count, RunFields fields, std::vector<RunRecord>& runs) const {
    const Impl& d = *impl_;
    const std::uint32_t from = d.clamp(p);
    if (from >= d.length()) return;
    for (std::size_t run = d.runs_.runAt(from); count > 0 && run < d.runs_.runCount(); --count) {
        RunRecord& record = runs.emplace_back();
        record.fields() = d.runFields(run, fields);
        // Runs differ in format; neighbours that differ only in what was not asked for join.
        while (++run < d.runs_.runCount() && d.runFields(run, fields) == record.fields()) {
        }
        record.end = static_cast<std::int32_t>(run < d.runs_.runCount() ? d.runs_.runStart(run) : d.length());
    }
}

}  // namespace tagwright
