// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tagwright {

// A tag to insert: rule `rule` opens or closes its tag of key `key`.
struct TagChange {
    std::size_t rule;
    std::int64_t key;
    bool opening;
};

// Orders the tags at a place where the runs of the rules change.
//  - crossing (the classic order): the tags that close, in rule order, then the tags that
//    open, in rule order;
//  - nested: tags close innermost first down to the deepest one that must close; then the new
//    and the still needed tags open, the one whose run ends first innermost (of equal ends,
//    the earlier rule outermost). Tags never cross, and no more are reopened than that needs.
class TagPlanner {
public:
    static constexpr std::int64_t kNoTag = -1;

    TagPlanner(bool nested, std::size_t ruleCount);

    // wanted[r] is the key rule r's tag must have from here on (kNoTag: none) and runEnd[r]
    // where that run ends. Appends the tags to insert here, in order, to `out`.
    void change(std::span<const std::int64_t> wanted, std::span<const std::int32_t> runEnd, std::vector<TagChange>& out);
    // Closes every open tag (the end of the walk).
    void closeAll(std::vector<TagChange>& out);

private:
    void close(std::size_t rule, std::vector<TagChange>& out);

    bool nested_;
    std::vector<std::int64_t> openKey_;  // per rule, kNoTag when its tag is closed
    std::vector<std::size_t> stack_;     // nested: the open rules, outermost first
    std::vector<std::size_t> opening_;
};

}  // namespace tagwright
