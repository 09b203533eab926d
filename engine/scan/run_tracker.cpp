// SPDX-License-Identifier: MIT
#include "scan/run_tracker.h"

#include <algorithm>

namespace tagwright {

RunTracker::RunTracker(AttributeLookahead& runs, std::vector<RuleTags>& rules, bool trim)
    : runs_(runs),
      rules_(rules),
      trim_(trim),
      current_(rules.size()),
      wanted_(rules.size(), RuleTags::kNoMatch),
      runEnds_(rules.size(), 0) {}

RunTracker::Run RunTracker::runFrom(std::size_t rule, std::int32_t p) {
    const AttributeRun* first = runs_.run(runIndex_);
    if (first == nullptr || !rules_[rule].tagsCharacters()) return {RuleTags::kNoMatch, runs_.length(), runs_.length(), runs_.length()};
    Run run{rules_[rule].key(*first), first->end, p, first->end};
    if (run.key == RuleTags::kNoMatch) return run;
    // Trimmed, the tag runs from the first character of the run other than a blank or break
    // to the last; the attribute runs say where those are.
    const AttributeRun* firstVisible = first->visible > 0 ? first : nullptr;
    const AttributeRun* lastVisible = firstVisible;
    // Each attribute run is looked at once per rule whose run covers it, so the look-ahead
    // costs no more than the runs it finds.
    for (std::size_t i = runIndex_ + 1; const AttributeRun* next = runs_.run(i); ++i) {
        if (rules_[rule].key(*next) != run.key) break;
        run.end = next->end;
        if (next->visible > 0) {
            if (firstVisible == nullptr) firstVisible = next;
            lastVisible = next;
        }
    }
    run.tagTo = run.end;
    if (trim_) {
        if (firstVisible == nullptr) {
            run.tagFrom = run.tagTo = run.end;
        } else {
            run.tagFrom = firstVisible->start + firstVisible->leadingBlanks;
            run.tagTo = lastVisible->end - lastVisible->trailingBlanks;
        }
    }
    return run;
}

void RunTracker::moveTo(std::int32_t p) {
    for (const AttributeRun* run; (run = runs_.run(runIndex_)) != nullptr && run->end <= p;) ++runIndex_;
    runs_.forgetBefore(runIndex_);
    next_ = runs_.length();
    for (std::size_t rule = 0; rule < rules_.size(); ++rule) {
        Run& run = current_[rule];
        if (p >= run.end) run = runFrom(rule, p);
        const bool tagged = run.key != RuleTags::kNoMatch && run.tagFrom <= p && p < run.tagTo;
        wanted_[rule] = tagged ? run.key : RuleTags::kNoMatch;
        runEnds_[rule] = run.tagTo;
        next_ = std::min(next_, p < run.tagFrom ? run.tagFrom : p < run.tagTo ? run.tagTo : run.end);
    }
}

}  // namespace tagwright
