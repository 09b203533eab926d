// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/editor.h"
#include "scan/attribute_lookahead.h"
#include "scan/rule_tags.h"
#include "scan/structure_tracker.h"
#include "scan/visible_text.h"

namespace tagwright {

// Follows the walk through the document and knows, for every rule, where its tag opens and
// closes: the one sequence of places where character tags may change. A rule's run is the
// stretch of attribute runs it matches with one key, found by looking ahead once, when the
// walk reaches its start; the structure segments cut it where they close the character tags
// (a paragraph's, cell's or link's end), and a segment may allow none, or none of the rules
// that a tagged heading shows itself. Trimmed, a tag leaves out the blanks and breaks at
// either end of its run and behind a cut, and in front of the cut that the segment holding
// its run's end closes with; a run of nothing else gets no tag. Positions are those of the
// document when the scan began.
class RunTracker {
public:
    // untaggedInHeadings[r]: rule r tags nothing inside a heading that a rule tags. With trim,
    // the runs must be read with their text.
    RunTracker(AttributeLookahead& runs, const Editor& editor, std::vector<RuleTags>& rules, std::vector<bool> untaggedInHeadings,
               bool trim);

    // Moves to position p inside `segment` (the structure's, which ends at or behind p), p
    // never going back nor passing next(); the document as it is holds p at p + shift.
    void moveTo(std::int32_t p, std::int64_t shift, const StructureSegment& segment);

    // At the position: the key each rule's tag has there (RuleTags::kNoMatch: no tag) and
    // where the tag's run ends, cut by no segment (the planner nests by it).
    std::span<const std::int64_t> wanted() const { return wanted_; }
    std::span<const std::int32_t> runEnds() const { return runEnds_; }
    // The next position where a tag may open or close, a rule's run may begin, or a
    // structure segment ends.
    std::int32_t next() const { return next_; }
    // Whether a character tag opens anywhere in [from, to), which lies at or behind the
    // position; in a heading that a rule tags, only the rules it does not show count.
    bool tagsIn(std::int32_t from, std::int32_t to, bool inTaggedHeading);

private:
    struct Run {
        std::int64_t key = RuleTags::kNoMatch;
        std::int32_t end = 0;         // where the rule's match (or mismatch) ends: an attribute change
        // Where the tag opens: the run's start; trimmed, its first visible character, or the
        // first behind the latest cut.
        std::int32_t tagFrom = 0;
        std::int32_t visibleEnd = 0;  // where it closes when no segment cuts it
    };

    // The rule's run starting at p, in the attribute run runIndex_.
    Run runFrom(std::size_t rule, std::int32_t p, std::int64_t shift);
    // The runs that go on over the cut at p open their tags again at the first visible
    // character behind it.
    void restartAtCut(std::int32_t p, std::int64_t shift);
    // Where the tags close that the segment's end cuts: behind its last visible character from
    // p on (p when there is none), read once per segment.
    std::int32_t segmentVisibleEnd(std::int32_t p, std::int64_t shift);

    AttributeLookahead& runs_;
    VisibleText visible_;
    std::vector<RuleTags>& rules_;
    std::vector<bool> untaggedInHeadings_;
    bool trim_;
    std::vector<Run> current_;
    std::size_t runIndex_ = 0;  // the attribute run holding the position
    StructureSegment segment_;  // the segment holding the position
    bool segmentEndCuts_ = true;  // whether the segment's end cuts the runs; the document's start does
    bool segmentVisibleEndKnown_ = false;
    std::int32_t segmentVisibleEnd_ = 0;
    std::vector<std::int64_t> wanted_;
    std::vector<std::int32_t> runEnds_;
    std::int32_t next_ = 0;
};

}  // namespace tagwright
