// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/char_format.h"
#include "model/editor.h"
#include "scan/family_names.h"

namespace tagwright {

// What trimming leaves outside tags and the body size does not count: space, tab, no-break
// space and the CR and LF of a paragraph break. Without branches: this runs for every
// character of the document, and a branch on the frequent spaces would often guess wrong.
inline bool IsBlankOrBreak(char16_t unit) {
    return (unit == u' ') | (unit == u'\t') | (unit == u'\r') | (unit == u'\n') | (unit == u'\u00A0');
}

// A run of equal style, size and color (and family, role and background, when they are read),
// in positions of the document as it was when the scan began, and (when the text is read) what
// trimming and the body size need of its text.
struct AttributeRun {
    std::int32_t start;
    std::int32_t end;
    TFontStyles style;
    std::int32_t size;
    TColor color;
    std::int32_t family = 0;          // its number in families(), when they are read
    TextRole role = TextRole::Body;   // when roles are read
    TColor background = clNone;       // when backgrounds are read
    std::int32_t visible = 0;         // characters other than blanks and breaks
    std::int32_t leadingBlanks = 0;   // blanks and breaks in front of the first of them
    std::int32_t trailingBlanks = 0;  // and behind the last
};

// The document's attribute runs, read from the editor once each, a batch at a time and only
// as far as asked, so that the walk can look ahead to where a run of a rule ends. Insertions
// happen only at the walk's position, in front of every run still to be read, so one shift
// maps the positions of the document as it began to the document as it is.
class AttributeLookahead {
public:
    // readText: also read each run's text, for the counts of AttributeRun and the brackets.
    // fields: what the runs hold besides their attributes, and end where it changes; families
    // are numbered in families(). With fields.linkStyle, a run of the document's link look
    // (CharFormat::linkStyle) inside a link reads as the automatic color without underline:
    // the forum draws its links its own way.
    AttributeLookahead(Editor& editor, bool readText, RunFields fields = {});

    // Run number i counted from the start of the document, nullptr past its end. The walk
    // asks for runs already read several times each, so that answer is kept inline.
    const AttributeRun* run(std::size_t i) {
        if (i >= firstIndex_ && i < readCount_) return &runs_[i - firstIndex_];
        return readRun(i);
    }
    // Text inserted (or, negative, removed) at the walk's position.
    void shift(std::int64_t delta) { shift_ += delta; }
    // The walk never asks for runs in front of run i again.
    void forgetBefore(std::size_t i);
    // The first "[" of the text at or after `from` and before `limit`, else `limit`; reads
    // runs as far as it must.
    std::int32_t nextBracket(std::int32_t from, std::int32_t limit);

    std::int32_t length() const { return length_; }
    const FamilyNames& families() const { return families_; }

private:
    // Runs (and their text) are asked of the editor this many at a time: few enough that a
    // walk which ends early reads little past it and the text read stays in the cache, many
    // enough that locating where each batch starts costs nothing.
    static constexpr std::size_t kBatchRuns = 64;

    // run(i) for a run not read yet: reads runs up to it.
    const AttributeRun* readRun(std::size_t i);
    // The next runs from the end of the last one read; false at the end of the document.
    bool readBatch();
    void leaveLinkLookToForum(std::int32_t from);
    void readText(AttributeRun& run);
    // The number of `family` in families(): the previous run's family found again without a
    // search, since neighbouring runs mostly share theirs.
    std::int32_t familyNumber(const std::string& family);

    Editor& editor_;
    bool readText_;
    RunFields fields_;
    std::int32_t length_;
    std::int64_t shift_ = 0;
    std::deque<AttributeRun> runs_;
    std::size_t firstIndex_ = 0;  // number of the run at runs_.front()
    std::size_t readCount_ = 0;   // runs read so far
    std::deque<std::int32_t> brackets_;  // positions of "[" in the runs read, not yet passed
    // The batch read last: its runs not yet taken into runs_, and (readText) its text from
    // batchStart_ on. Positions in it are those of the document when it was read, shifted
    // by batchShift_ from the document as it began.
    std::vector<RunRecord> batch_;
    std::size_t batchNext_ = 0;
    std::int64_t batchShift_ = 0;
    std::int32_t batchStart_ = 0;
    std::u16string batchText_;
    FamilyNames families_;
    std::int32_t lastFamily_ = -1;  // the family of the run read last, -1 before the first
};

}  // namespace tagwright
