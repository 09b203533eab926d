// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/paragraph_format.h"
#include "model/paragraph_format_names.h"
#include "rules/rules.h"
#include "scan/post_target.h"
#include "scan/scan_tag.h"

namespace tagwright {

// The opening and closing tag of one structure rule; a closing tag with no text is none (a
// list item of the open form, "[*]").
struct BlockTag {
    ScanTag opening;
    ScanTag closing;
};

// The structure rules of a rules file made ready for a scan: the tag, if any, for a link (to an
// e-mail address through the e-mail rule where there is one), a list, a list item, an
// alignment, a heading level, each part of a table, a quotation and a code block.
class BlockTags {
public:
    using TablePart = tagwright::TablePart;

    BlockTags(const TTextsToFind& rules, bool closeByName);

    // Whether any rule tags structure, or a cell separator is set.
    bool active() const;

    bool hasLinks() const { return linkAny_ != nullptr || linkSelf_ != nullptr || linkEmail_ != nullptr; }
    bool hasSelfLinks() const { return linkSelf_ != nullptr; }
    // The tag of a link to `target`, none where it leads nowhere; `self` when its text is the
    // target itself and holds no tag.
    const BlockTag* link(const PostTarget& target, bool self);
    const BlockTag* list(const ListMembership& list) const;
    const BlockTag* item() const { return item_ ? &*item_ : nullptr; }
    const BlockTag* align(Alignment align) const;
    const BlockTag* heading(std::int32_t level) const;
    const BlockTag* table(TablePart part) const;
    bool hasTables() const;
    const BlockTag* cellSeparator() const { return separator_ ? &*separator_ : nullptr; }
    // The separator written `cells` times, for the cells a row leaves out in front of a cell
    // (empty cells, the rest of a merge); none without a cell separator.
    const BlockTag* cellSeparators(std::int32_t cells);
    // What joins the paragraphs, items and nested cells of one table cell where a row stays
    // one line (no table tags): in place of the breaks between them, or in front of a nested
    // table's cell.
    const BlockTag& cellJoiner() const { return joiner_; }
    // An empty cell of a table row, a header row's where the rules have a header cell; none
    // without a cell rule. It adds no text: the tags alone make the cell.
    const ScanTag* emptyCell(bool header) const;
    // The tag of a quotation of `author` (empty: nobody), of a code block in `language`; a
    // name goes through the rule that takes it where there is one, else through the plain rule.
    const BlockTag* quote(const std::string& author);
    const BlockTag* code(const std::string& language);
    bool hasCode() const { return code_.plain || code_.named != nullptr; }

private:
    // A quotation's or a code block's rules: the plain tag, and the named one's rule with the
    // tags made of it, by name.
    struct NamedBlock {
        std::optional<BlockTag> plain;
        const TTextToFind* named = nullptr;
        std::map<std::string, BlockTag, std::less<>> byName;
    };
    BlockTag make(const std::string& text, bool closes = true) const;
    std::optional<ScanTag> emptyOf(TablePart part) const;
    const BlockTag* named(NamedBlock& block, const std::string& name);

    bool closeByName_;
    const TTextToFind* linkAny_ = nullptr;
    const TTextToFind* linkSelf_ = nullptr;
    const TTextToFind* linkEmail_ = nullptr;
    // Node-based: the scan keeps pointers to the tags while it runs. E-mail tags by address
    // and query.
    std::map<std::string, BlockTag, std::less<>> links_;
    std::map<std::string, BlockTag, std::less<>> selfLinks_;
    std::map<std::string, BlockTag, std::less<>> emailLinks_;
    std::array<std::optional<BlockTag>, 1 + kNumberStyleNames.size()> lists_;  // bullet, then the number styles
    std::optional<BlockTag> item_;
    std::array<std::optional<BlockTag>, kAlignmentNames.size()> aligns_;
    std::array<std::optional<BlockTag>, kHeadingLevels> headings_;
    std::array<std::optional<BlockTag>, kTablePartNames.size()> tables_;
    std::optional<BlockTag> separator_;
    std::map<std::int32_t, BlockTag> separators_;  // by count, from 2
    BlockTag joiner_;
    std::optional<ScanTag> emptyCell_;
    std::optional<ScanTag> emptyHeader_;
    NamedBlock quote_;
    NamedBlock code_;
};

}  // namespace tagwright
