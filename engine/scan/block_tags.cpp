// SPDX-License-Identifier: MIT
#include "scan/block_tags.h"

#include <algorithm>

namespace tagwright {
namespace {

// Between the pieces of one cell's text: a slash reads as "and then" in a line of text and is
// not a forum's markup.
constexpr const char* kCellJoiner = " / ";

// Bullets first, then each number style.
std::size_t ListSlot(ListKind kind, NumberStyle numbers) {
    return kind == ListKind::Bullet ? 0 : 1 + static_cast<std::size_t>(numbers);
}

}  // namespace

BlockTags::BlockTags(const TTextsToFind& rules, bool closeByName)
    : closeByName_(closeByName), joiner_{MakeScanText(kCellJoiner), {}} {
    // Of two rules for one thing, the first in the file counts, as a first match does.
    const auto setOnce = [&](auto& slot, const TTextToFind& rule, bool closes = true) {
        if (!slot) slot = make(rule.TagName, closes);
    };
    for (const TTextToFind& rule : rules) {
        switch (rule.Kind) {
        case RuleKind::Link: {
            const TTextToFind*& slot = rule.Link == LinkTarget::Self ? linkSelf_ : rule.Link == LinkTarget::Email ? linkEmail_ : linkAny_;
            if (slot == nullptr) slot = &rule;
            break;
        }
        case RuleKind::List: setOnce(lists_[ListSlot(rule.List.kind, rule.List.numbers)], rule); break;
        case RuleKind::ListItem: setOnce(item_, rule, rule.Item == ItemForm::Closed); break;
        case RuleKind::Align: setOnce(aligns_[static_cast<std::size_t>(rule.Align)], rule); break;
        case RuleKind::Heading:
            if (rule.Level >= 1 && rule.Level <= kHeadingLevels) setOnce(headings_[static_cast<std::size_t>(rule.Level - 1)], rule);
            break;
        case RuleKind::Table: setOnce(tables_[static_cast<std::size_t>(rule.Part)], rule); break;
        case RuleKind::Quote:
        case RuleKind::Code: {
            NamedBlock& block = rule.Kind == RuleKind::Quote ? quote_ : code_;
            if (rule.Naming == BlockNaming::Plain) {
                setOnce(block.plain, rule);
            } else if (block.named == nullptr) {
                block.named = &rule;
            }
            break;
        }
        default: break;
        }
    }
    if (!rules.options.cellSeparator.empty() && !hasTables()) {
        separator_ = BlockTag{MakeScanText(rules.options.cellSeparator), {}};
    }
    emptyCell_ = emptyOf(TablePart::Cell);
    emptyHeader_ = emptyOf(TablePart::Header);
}

std::optional<ScanTag> BlockTags::emptyOf(TablePart part) const {
    const std::optional<BlockTag>& tag = tables_[static_cast<std::size_t>(part)];
    if (!tag) return std::nullopt;
    return MakeScanText(tag->opening.memoLine + tag->closing.memoLine);
}

const ScanTag* BlockTags::emptyCell(bool header) const {
    if (header && emptyHeader_) return &*emptyHeader_;
    return emptyCell_ ? &*emptyCell_ : nullptr;
}

BlockTag BlockTags::make(const std::string& text, bool closes) const {
    BlockTag tag{MakeScanTag("[", text), {}};
    if (closes) tag.closing = MakeScanTag("[/", closeByName_ ? ClosingName(text) : text);
    return tag;
}

bool BlockTags::active() const {
    const auto any = [](const auto& slots) { return std::any_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.has_value(); }); };
    return hasLinks() || any(lists_) || item_ || any(aligns_) || any(headings_) || any(tables_) || separator_ || quote_.plain ||
           quote_.named != nullptr || hasCode();
}

bool BlockTags::hasTables() const {
    return std::any_of(tables_.begin(), tables_.end(), [](const auto& slot) { return slot.has_value(); });
}

const BlockTag* BlockTags::link(const PostTarget& target, bool self) {
    if (target.kind == PostTarget::Kind::None) return nullptr;
    const bool email = target.kind == PostTarget::Kind::Email;
    if (email && linkEmail_ != nullptr) {
        const std::string key = target.address + target.query;
        auto found = emailLinks_.find(key);
        if (found == emailLinks_.end()) {
            found = emailLinks_.emplace(key, make(linkEmail_->Template.expandFields({target.address, target.query, MailAttributes(target.query)}))).first;
        }
        return &found->second;
    }
    // Without an e-mail tag, the forum's link takes the mailto: target.
    const TTextToFind* rule = self && linkSelf_ != nullptr ? linkSelf_ : linkAny_;
    if (rule == nullptr) return nullptr;
    const std::string url = email ? "mailto:" + target.address + target.query : target.address;
    auto& tags = rule == linkSelf_ ? selfLinks_ : links_;
    auto found = tags.find(url);
    if (found == tags.end()) found = tags.emplace(url, make(rule->Template.expandField(url))).first;
    return &found->second;
}

const BlockTag* BlockTags::cellSeparators(std::int32_t cells) {
    if (!separator_ || cells <= 1) return cellSeparator();
    auto found = separators_.find(cells);
    if (found == separators_.end()) {
        std::string text;
        for (std::int32_t i = 0; i < cells; ++i) text += separator_->opening.memoLine;
        found = separators_.emplace(cells, BlockTag{MakeScanText(text), {}}).first;
    }
    return &found->second;
}

const BlockTag* BlockTags::list(const ListMembership& list) const {
    const std::size_t style = ListSlot(list.kind, list.style);
    // A numbered style without a rule of its own takes decimal's.
    const std::optional<BlockTag>& own = lists_[style];
    const std::optional<BlockTag>& tag = own || style == 0 ? own : lists_[1];
    return tag ? &*tag : nullptr;
}

const BlockTag* BlockTags::align(Alignment align) const {
    const std::optional<BlockTag>& tag = aligns_[static_cast<std::size_t>(align)];
    return tag ? &*tag : nullptr;
}

const BlockTag* BlockTags::heading(std::int32_t level) const {
    if (level < 1 || level > kHeadingLevels) return nullptr;
    const std::optional<BlockTag>& tag = headings_[static_cast<std::size_t>(level - 1)];
    return tag ? &*tag : nullptr;
}

const BlockTag* BlockTags::table(TablePart part) const {
    const std::optional<BlockTag>& tag = tables_[static_cast<std::size_t>(part)];
    return tag ? &*tag : nullptr;
}

const BlockTag* BlockTags::quote(const std::string& author) { return named(quote_, author); }

const BlockTag* BlockTags::code(const std::string& language) { return named(code_, language); }

// A name is written inside the tag: the characters that would end its value or the tag, or
// break its line, are left out of it.
const BlockTag* BlockTags::named(NamedBlock& block, const std::string& name) {
    std::string written;
    for (const char unit : name) {
        if (unit != '"' && unit != '[' && unit != ']' && unit != '\r' && unit != '\n') written += unit;
    }
    if (written.empty() || block.named == nullptr) return block.plain ? &*block.plain : nullptr;
    auto found = block.byName.find(written);
    if (found == block.byName.end()) found = block.byName.emplace(written, make(block.named->Template.expandField(written))).first;
    return &found->second;
}

}  // namespace tagwright
