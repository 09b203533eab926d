// SPDX-License-Identifier: MIT
#include "scan/attribute_lookahead.h"

#include <algorithm>
#include <string_view>

namespace tagwright {
namespace {

// The blanks and brackets among kChunk units: a loop of fixed length over small counters,
// which the compiler turns into vector instructions at the optimisation of a normal build.
constexpr std::int32_t kChunk = 16;
struct ChunkCounts {
    std::uint16_t blanks;
    std::uint16_t brackets;
};
ChunkCounts CountChunk(const char16_t* units) {
    std::uint16_t blanks = 0;
    std::uint16_t brackets = 0;
    for (std::int32_t i = 0; i < kChunk; ++i) {
        blanks += IsBlankOrBreak(units[i]);
        brackets += units[i] == u'[';
    }
    return {blanks, brackets};
}

}  // namespace

AttributeLookahead::AttributeLookahead(Editor& editor, bool readText, RunFields fields)
    : editor_(editor), readText_(readText), fields_(fields), length_(editor.TextLength()) {}

const AttributeRun* AttributeLookahead::readRun(std::size_t i) {
    if (i < firstIndex_) return nullptr;
    while (i >= readCount_) {
        if (batchNext_ == batch_.size() && !readBatch()) return nullptr;
        const RunRecord& record = batch_[batchNext_++];
        const std::int32_t start = runs_.empty() ? 0 : runs_.back().end;
        const std::int32_t end = std::clamp<std::int64_t>(record.end - batchShift_, start + 1, length_);
        const Attributes& attributes = record.attributes;
        const std::int32_t family = fields_.family ? familyNumber(record.family) : 0;
        AttributeRun& run = runs_.emplace_back(AttributeRun{start, end, attributes.style, attributes.size,
                                                            attributes.color, family, record.role, record.background});
        ++readCount_;
        if (readText_) readText(run);
    }
    return &runs_[i - firstIndex_];
}

bool AttributeLookahead::readBatch() {
    batch_.clear();
    batchNext_ = 0;
    const std::int32_t start = runs_.empty() ? 0 : runs_.back().end;
    const std::int64_t at = start + shift_;
    // The document may have been cut short beneath the walk; what is gone has no runs.
    if (start >= length_ || at >= editor_.TextLength()) return false;
    const auto from = static_cast<std::int32_t>(at);
    editor_.ReadRuns(from, kBatchRuns, fields_, batch_);
    if (batch_.empty()) return false;
    if (fields_.linkStyle) leaveLinkLookToForum(from);
    batchShift_ = shift_;
    batchStart_ = start;
    batchText_.clear();
    if (readText_) editor_.AppendText(from, batch_.back().end, batchText_);
    return true;
}

// Cut where a link begins or ends (the records start at `from`), so that the look goes only
// from the text inside one.
void AttributeLookahead::leaveLinkLookToForum(std::int32_t from) {
    std::vector<RunRecord> cut;
    cut.reserve(batch_.size());
    std::int32_t start = from;
    for (RunRecord& record : batch_) {
        if (!record.linkStyle) {
            start = record.end;
            cut.push_back(std::move(record));
            continue;
        }
        for (std::int32_t p = start; p < record.end;) {
            RunRecord& piece = cut.emplace_back(record);
            piece.end = std::clamp(editor_.StructureRunEnd(p), p + 1, record.end);
            if (!editor_.LinkAt(p).empty()) {
                piece.attributes.color = clWindowText;
                piece.attributes.style = static_cast<TFontStyles>(piece.attributes.style & ~fsUnderline);
            }
            p = piece.end;
        }
        start = record.end;
    }
    batch_ = std::move(cut);
}

std::int32_t AttributeLookahead::familyNumber(const std::string& family) {
    if (lastFamily_ < 0 || families_.name(lastFamily_) != family) lastFamily_ = families_.numberOf(family);
    return lastFamily_;
}

void AttributeLookahead::readText(AttributeRun& run) {
    const std::size_t from = std::min(static_cast<std::size_t>(run.start - batchStart_), batchText_.size());
    const std::u16string_view text = std::u16string_view(batchText_).substr(from, static_cast<std::size_t>(run.end - run.start));
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t first = 0;
    while (first < length && IsBlankOrBreak(text[first])) ++first;
    if (first == length) {
        run.leadingBlanks = run.trailingBlanks = length;
        return;
    }
    std::int32_t last = length - 1;
    while (IsBlankOrBreak(text[last])) --last;
    // Between the first and the last character other than a blank or break: the blanks, and
    // the brackets, which are rare.
    std::int32_t blanks = 0;
    const auto noteBrackets = [&](std::int32_t from, std::int32_t to) {
        for (std::int32_t i = from; i < to; ++i) {
            if (text[i] == u'[') brackets_.push_back(run.start + i);
        }
    };
    const std::int32_t end = last + 1;
    std::int32_t i = first;
    for (; end - i >= kChunk; i += kChunk) {
        const ChunkCounts counts = CountChunk(text.data() + i);
        blanks += counts.blanks;
        if (counts.brackets > 0) noteBrackets(i, i + kChunk);
    }
    noteBrackets(i, end);
    for (; i < end; ++i) blanks += IsBlankOrBreak(text[i]);
    run.visible = last - first + 1 - blanks;
    run.leadingBlanks = first;
    run.trailingBlanks = length - 1 - last;
}

void AttributeLookahead::forgetBefore(std::size_t i) {
    while (firstIndex_ < i && !runs_.empty()) {
        runs_.pop_front();
        ++firstIndex_;
    }
}

std::int32_t AttributeLookahead::nextBracket(std::int32_t from, std::int32_t limit) {
    for (;;) {
        while (!brackets_.empty() && brackets_.front() < from) brackets_.pop_front();
        if (!brackets_.empty()) return std::min(brackets_.front(), limit);
        const std::int32_t readUpTo = runs_.empty() ? 0 : runs_.back().end;
        if (readUpTo >= limit || run(readCount_) == nullptr) return limit;
    }
}

}  // namespace tagwright
