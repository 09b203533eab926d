// SPDX-License-Identifier: MIT
#include "scan/tag_planner.h"

#include <algorithm>
#include <utility>

namespace tagwright {

TagPlanner::TagPlanner(bool nested, std::size_t ruleCount) : nested_(nested), openKey_(ruleCount, kNoTag) {}

void TagPlanner::close(std::size_t rule, std::vector<TagChange>& out) {
    out.push_back({rule, openKey_[rule], false});
    openKey_[rule] = kNoTag;
}

void TagPlanner::change(std::span<const std::int64_t> wanted, std::span<const std::int32_t> runEnd,
                        std::vector<TagChange>& out) {
    const auto mustClose = [&](std::size_t rule) { return openKey_[rule] != kNoTag && openKey_[rule] != wanted[rule]; };
    if (nested_) {
        const auto deepest = std::find_if(stack_.begin(), stack_.end(), mustClose);
        for (auto inner = stack_.end(); inner != deepest;) close(*--inner, out);
        stack_.erase(deepest, stack_.end());
    } else {
        for (std::size_t rule = 0; rule < openKey_.size(); ++rule) {
            if (mustClose(rule)) close(rule, out);
        }
    }
    opening_.clear();
    for (std::size_t rule = 0; rule < openKey_.size(); ++rule) {
        if (wanted[rule] != kNoTag && openKey_[rule] != wanted[rule]) opening_.push_back(rule);
    }
    if (nested_) {
        // Outermost first: the latest end, then the earlier rule. An insertion sort, stable and
        // without the allocation of std::stable_sort, for the few tags of one place.
        for (std::size_t i = 1; i < opening_.size(); ++i) {
            for (std::size_t j = i; j > 0 && runEnd[opening_[j - 1]] < runEnd[opening_[j]]; --j) std::swap(opening_[j - 1], opening_[j]);
        }
    }
    for (const std::size_t rule : opening_) {
        openKey_[rule] = wanted[rule];
        out.push_back({rule, wanted[rule], true});
        if (nested_) stack_.push_back(rule);
    }
}

void TagPlanner::closeAll(std::vector<TagChange>& out) {
    if (nested_) {
        while (!stack_.empty()) {
            close(stack_.back(), out);
            stack_.pop_back();
        }
        return;
    }
    for (std::size_t rule = 0; rule < openKey_.size(); ++rule) {
        if (openKey_[rule] != kNoTag) close(rule, out);
    }
}

}  // namespace tagwright
