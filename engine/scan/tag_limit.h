// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/rules.h"
#include "scan/tag_planner.h"

namespace tagwright {

// Keeps the character tags of one name within the forum's count of them in a post (the rules'
// TagLimit), since a forum shows the tags past its count as text: once a name has opened as
// often as the limit allows, its rules tag nothing from there on. A rule opens at most one tag
// at a place, so a name is used up when one more place could pass the limit.
class TagLimit {
public:
    // characterRules[r]: the table's number of the scan's character rule r.
    TagLimit(const TTextsToFind& table, std::span<const std::size_t> characterRules);

    // The keys each rule's tag has here (TagPlanner::kNoTag: none), with none for the rules
    // whose name is used up; `wanted` itself when no limit applies.
    std::span<const std::int64_t> within(std::span<const std::int64_t> wanted);
    // Counts the opening tags among `changes`.
    void count(std::span<const TagChange> changes);

private:
    std::int64_t limit_;
    std::vector<std::size_t> nameOfRule_;       // per character rule, its tag name's number
    std::vector<std::int64_t> rulesOfName_;     // per name, how many rules write it
    std::vector<std::int64_t> opened_;          // per name, the tags opened so far
    std::vector<std::int64_t> wanted_;
};

}  // namespace tagwright
