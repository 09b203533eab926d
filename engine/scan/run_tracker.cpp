// SPDX-License-Identifier: MIT
#include "scan/run_tracker.h"

#include <algorithm>
#include <utility>

namespace tagwright {

RunTracker::RunTracker(AttributeLookahead& runs, const Editor& editor, std::vector<RuleTags>& rules,
                       std::vector<bool> untaggedInHeadings, bool trim)
    : runs_(runs),
      visible_(editor, runs),
      rules_(rules),
      untaggedInHeadings_(std::move(untaggedInHeadings)),
      trim_(trim),
      current_(rules.size()),
      wanted_(rules.size(), RuleTags::kNoMatch),
      runEnds_(rules.size(), 0) {}

RunTracker::Run RunTracker::runFrom(std::size_t rule, std::int32_t p, std::int64_t shift) {
    const AttributeRun* first = runs_.run(runIndex_);
    if (first == nullptr || !rules_[rule].tagsCharacters()) return {RuleTags::kNoMatch, runs_.length(), runs_.length(), runs_.length()};
    Run run{rules_[rule].key(*first), first->end, p, first->end};
    if (run.key == RuleTags::kNoMatch) return run;
    // Each attribute run is looked at once per rule whose run covers it, so the look-ahead
    // costs no more than the runs it finds.
    std::size_t last = runIndex_;
    for (std::size_t i = runIndex_ + 1; const AttributeRun* next = runs_.run(i); ++i) {
        if (rules_[rule].key(*next) != run.key) break;
        run.end = next->end;
        last = i;
    }
    run.visibleEnd = run.end;
    if (trim_) {
        run.tagFrom = visible_.firstIn(runIndex_, p, run.end, shift);
        run.visibleEnd = visible_.lastEndIn(last, run.tagFrom, run.end, shift);
    }
    return run;
}

bool RunTracker::tagsIn(std::int32_t from, std::int32_t to, bool inTaggedHeading) {
    for (std::size_t i = runIndex_; const AttributeRun* run = runs_.run(i); ++i) {
        if (run->start >= to) break;
        if (run->end <= from) continue;
        for (std::size_t rule = 0; rule < rules_.size(); ++rule) {
            if (inTaggedHeading && untaggedInHeadings_[rule]) continue;
            if (rules_[rule].tagsCharacters() && rules_[rule].key(*run) != RuleTags::kNoMatch) return true;
        }
    }
    return false;
}

void RunTracker::restartAtCut(std::int32_t p, std::int64_t shift) {
    const auto goesOn = [p](const Run& run) { return run.key != RuleTags::kNoMatch && run.end > p; };
    std::int32_t furthest = p;
    for (const Run& run : current_) {
        if (goesOn(run)) furthest = std::max(furthest, run.end);
    }
    if (furthest == p) return;
    const std::int32_t first = visible_.firstIn(runIndex_, p, furthest, shift);
    for (Run& run : current_) {
        if (goesOn(run)) run.tagFrom = std::min(first, run.end);
    }
}

std::int32_t RunTracker::segmentVisibleEnd(std::int32_t p, std::int64_t shift) {
    if (!segmentVisibleEndKnown_) {
        std::size_t last = runIndex_;
        for (const AttributeRun* run; (run = runs_.run(last + 1)) != nullptr && run->start < segment_.end;) ++last;
        segmentVisibleEnd_ = visible_.lastEndIn(last, p, segment_.end, shift);
        segmentVisibleEndKnown_ = true;
    }
    return std::max(segmentVisibleEnd_, p);
}

void RunTracker::moveTo(std::int32_t p, std::int64_t shift, const StructureSegment& segment) {
    for (const AttributeRun* run; (run = runs_.run(runIndex_)) != nullptr && run->end <= p;) ++runIndex_;
    runs_.forgetBefore(runIndex_);
    if (p >= segment_.end) {
        // A segment of no length is entered and left at one position. One that allows no
        // character tags closes them: the runs restart behind it.
        const bool cut = segmentEndCuts_;
        segment_ = segment;
        segmentEndCuts_ = segment.closesCharacterTags;
        segmentVisibleEndKnown_ = false;
        if (trim_ && cut && segment.characterTags) restartAtCut(p, shift);
    }
    next_ = segment_.end;
    for (std::size_t rule = 0; rule < rules_.size(); ++rule) {
        Run& run = current_[rule];
        if (p >= run.end) run = runFrom(rule, p, shift);
        runEnds_[rule] = run.visibleEnd;
        if (run.key == RuleTags::kNoMatch) {
            wanted_[rule] = RuleTags::kNoMatch;
            next_ = std::min(next_, run.end);
            continue;
        }
        const bool allowed = segment_.characterTags && !(segment_.taggedHeading && untaggedInHeadings_[rule]);
        std::int32_t tagTo = run.visibleEnd;
        if (allowed && trim_ && segment_.closesCharacterTags && run.end > segment_.end) {
            tagTo = std::min(tagTo, segmentVisibleEnd(p, shift));
        }
        wanted_[rule] = allowed && run.tagFrom <= p && p < tagTo ? run.key : RuleTags::kNoMatch;
        next_ = std::min(next_, p < run.tagFrom ? run.tagFrom : p < tagTo ? tagTo : run.end);
    }
}

}  // namespace tagwright
