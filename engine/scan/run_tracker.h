// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "scan/attribute_lookahead.h"
#include "scan/rule_tags.h"

namespace tagwright {

// Follows the walk through the document and knows, for every rule, the run that covers the
// walk's position: where its tag opens and where it closes. A rule's run is the stretch of
// attribute runs it matches with one key, found by looking ahead once, when the walk reaches
// its start; trimmed, its tag leaves out the blanks and breaks at either end, and a run of
// nothing else gets no tag. Positions are those of the document when the scan began.
class RunTracker {
public:
    // With trim, the runs must be read with their text.
    RunTracker(AttributeLookahead& runs, std::vector<RuleTags>& rules, bool trim);

    // Moves to position p, which never goes back and never passes next().
    void moveTo(std::int32_t p);

    // At the position: the key each rule's tag has there (RuleTags::kNoMatch: no tag) and
    // where the run of that tag ends.
    std::span<const std::int64_t> wanted() const { return wanted_; }
    std::span<const std::int32_t> runEnds() const { return runEnds_; }
    // The next position where a tag may open or close, or a rule's run may begin.
    std::int32_t next() const { return next_; }

private:
    struct Run {
        std::int64_t key = RuleTags::kNoMatch;
        std::int32_t end = 0;      // where the rule's match (or mismatch) ends: an attribute change
        std::int32_t tagFrom = 0;  // the tag covers [tagFrom, tagTo)
        std::int32_t tagTo = 0;
    };

    // The rule's run starting at p, the start of the attribute run runIndex_.
    Run runFrom(std::size_t rule, std::int32_t p);

    AttributeLookahead& runs_;
    std::vector<RuleTags>& rules_;
    bool trim_;
    std::vector<Run> current_;
    std::size_t runIndex_ = 0;  // the attribute run holding the position
    std::vector<std::int64_t> wanted_;
    std::vector<std::int32_t> runEnds_;
    std::int32_t next_ = 0;
};

}  // namespace tagwright
