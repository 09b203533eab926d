// SPDX-License-Identifier: MIT
#include "scan/tag_limit.h"

#include <algorithm>
#include <string>

#include "text/ascii_case.h"

namespace tagwright {
namespace {

// The name a forum counts a tag by: its text up to "=", a blank or "]", in any letter case.
std::string TagNameOf(const std::string& tagText) {
    std::string name = tagText.substr(0, tagText.find_first_of("= \t]"));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return LowerAscii(c); });
    return name;
}

}  // namespace

TagLimit::TagLimit(const TTextsToFind& table, std::span<const std::size_t> characterRules) : limit_(table.options.tagLimit) {
    if (limit_ == 0) return;
    std::vector<std::string> names;
    for (const std::size_t rule : characterRules) {
        const std::string name = TagNameOf(table[rule].TagName);
        const auto found = std::find(names.begin(), names.end(), name);
        nameOfRule_.push_back(static_cast<std::size_t>(found - names.begin()));
        if (found == names.end()) {
            names.push_back(name);
            rulesOfName_.push_back(0);
        }
        ++rulesOfName_[nameOfRule_.back()];
    }
    opened_.assign(names.size(), 0);
}

std::span<const std::int64_t> TagLimit::within(std::span<const std::int64_t> wanted) {
    if (limit_ == 0) return wanted;
    wanted_.assign(wanted.begin(), wanted.end());
    for (std::size_t rule = 0; rule < wanted_.size(); ++rule) {
        const std::size_t name = nameOfRule_[rule];
        if (opened_[name] + rulesOfName_[name] > limit_) wanted_[rule] = TagPlanner::kNoTag;
    }
    return wanted_;
}

void TagLimit::count(std::span<const TagChange> changes) {
    if (limit_ == 0) return;
    for (const TagChange& change : changes) {
        if (change.opening) ++opened_[nameOfRule_[change.rule]];
    }
}

}  // namespace tagwright
