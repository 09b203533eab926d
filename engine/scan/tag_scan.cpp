// SPDX-License-Identifier: MIT
#include "scan/tag_scan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "errors.h"
#include "scan/attribute_lookahead.h"
#include "scan/blank_lines.h"
#include "scan/body_font.h"
#include "scan/body_size.h"
#include "scan/markup_start.h"
#include "scan/rule_tags.h"
#include "scan/run_tracker.h"
#include "scan/structure_tracker.h"
#include "scan/tag_limit.h"
#include "scan/tag_planner.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// Whether the forum's heading draws what the rule tags, so that the rule tags nothing inside
// a heading that a rule tags: its bold, or its size.
bool ShownByHeadings(const TTextToFind& rule, const HeadingShows& shows) {
    const bool tagsSize = rule.Kind == RuleKind::Size || rule.Kind == RuleKind::AnySize;
    const bool tagsBold = (rule.Kind == RuleKind::Format || rule.Kind == RuleKind::Style) && (rule.Style & fsBold) != 0;
    return (shows.size && tagsSize) || (shows.bold && tagsBold);
}

// Whether the table has a rule of that kind.
bool HasRuleOf(const TTextsToFind& rules, RuleKind kind) {
    return std::any_of(rules.begin(), rules.end(), [kind](const TTextToFind& rule) { return rule.Kind == kind; });
}

}  // namespace

TagScan::TagScan(Editor& editor, TTextsToFind& rules, Memo& memo1, std::int32_t& scanPos, bool& scanAborted)
    : editor_(editor), rules_(rules), memo1_(memo1), scanPos_(scanPos), scanAborted_(scanAborted) {}

// The examined character's attributes, each read from the editor when a rule first asks for
// it: no insertion happens between the reads of one step, so a second read could not differ.
class TagScan::SelectedAttributes {
public:
    explicit SelectedAttributes(const Editor& editor) : editor_(editor) {}

    TFontStyles style() {
        if (!style_) style_ = editor_.SelStyle();
        return *style_;
    }
    std::int32_t size() {
        if (!size_) size_ = editor_.SelSize();
        return *size_;
    }
    TColor color() {
        if (!color_) color_ = editor_.SelColor();
        return *color_;
    }

private:
    const Editor& editor_;
    std::optional<TFontStyles> style_;
    std::optional<std::int32_t> size_;
    std::optional<TColor> color_;
};

bool TagScan::matches(const TTextToFind& rule, RuleKind kind, SelectedAttributes& selected) {
    switch (kind) {
    case RuleKind::Format:
        return selected.style() == rule.Style;
    case RuleKind::Size:
        return selected.size() == rule.Size;
    case RuleKind::Color:
        return selected.color() == rule.Color;
    default:
        return false;
    }
}

template <class Insertions>
void TagScan::publishingLatestTag(Insertions insertions) {
    try {
        insertions();
    } catch (...) {
        publishLatestTag();
        throw;
    }
    publishLatestTag();
}

void TagScan::ScanAllText() {
    // An abort ends one scan only: a scan started after it runs.
    scanAborted_ = false;
    lastTag_.clear();
    latest_ = nullptr;
    scanPos_ = 0;
    for (TTextToFind& rule : rules_) rule.IsOpen = false;
    prepared_.clear();
    prepared_.reserve(rules_.size());
    pending_.resize(2 * rules_.size());
    for (const TTextToFind& rule : rules_) {
        prepared_.push_back({rule.Kind, MakeScanTag("[", rule.TagName), MakeScanTag("[/", rule.TagName)});
    }
    publishingLatestTag([this] {
        if (UsesExtensions(rules_)) {
            walkRuns();
            return;
        }
        // An empty document has no character to examine and gets no tag.
        if (editor_.TextLength() > 0) walk();
        // The flags stay set: the next scan clears them.
        std::size_t count = 0;
        for (std::size_t i = 0; i < prepared_.size(); ++i) {
            if (rules_[i].IsOpen) pending_[count++] = {&prepared_[i].closing, i, true};
        }
        insertPending(std::span(pending_).first(count));
    });
}

void TagScan::walk() {
    // Set once a skip has left the selection on a character in front of the last one walked.
    bool selectionBehind = false;
    for (;;) {
        if (processPendingEvents) processPendingEvents();
        if (scanAborted_) break;
        editor_.SetSelStart(scanPos_);
        editor_.SetSelLength(1);
        selectionBehind = false;
        step();
        // Tags went in front of the examined character and ScanPos stepped over them.
        const std::int32_t characterPos = scanPos_;
        scanPos_ += 1;
        if (scanAborted_) break;
        const std::int32_t length = editor_.TextLength();
        if (scanPos_ >= length) break;
        // After a step every rule is open exactly when it matches the examined character, so
        // steps over the following characters of equal attributes would change nothing.
        const std::int32_t runEnd = editor_.AttributeRunEnd(characterPos);
        if (runEnd > scanPos_) {
            scanPos_ = runEnd;
            selectionBehind = true;
        }
        if (scanPos_ >= length) break;
    }
    // A walk of one step per character would have ended on the last character walked.
    if (selectionBehind) {
        editor_.SetSelStart(scanPos_ - 1);
        editor_.SetSelLength(1);
    }
}

// prepared_ holds one entry per rule: the table does not change during a scan. A rule closed
// by the closing pass does not match, so the opening pass decides on the flags as they were.
void TagScan::step() {
    SelectedAttributes selected(editor_);
    std::size_t count = 0;
    for (std::size_t i = 0; i < prepared_.size(); ++i) {
        if (rules_[i].IsOpen && !matches(rules_[i], prepared_[i].kind, selected)) {
            pending_[count++] = {&prepared_[i].closing, i, false};
        }
    }
    for (std::size_t i = 0; i < prepared_.size(); ++i) {
        if (!rules_[i].IsOpen && matches(rules_[i], prepared_[i].kind, selected)) {
            pending_[count++] = {&prepared_[i].opening, i, true};
        }
    }
    insertPending(std::span(pending_).first(count));
}

// Visits the places where a tag may open or close (and, when escaping, every "["), jumping
// over the rest; ScanPos is the visited place in the document as it now is.
void TagScan::walkRuns() {
    const RuleOptions& options = rules_.options;
    if (editor_.TextLength() == 0) return;
    // The body size, where it is known before the walk reads its runs: then they are read as
    // the walk goes rather than all at once.
    std::optional<std::int32_t> knownBodySize;
    if (options.blankLinesBySpacing) {
        const bool tablesTagged = HasRuleOf(rules_, RuleKind::Table);
        const std::optional<std::int32_t> bodySize = VisibleBodySize(editor_);
        const bool shownRemoved = LayOutBlankLines(editor_, bodySize.value_or(0), tablesTagged);
        if (editor_.TextLength() == 0) return;
        if (!shownRemoved) knownBodySize = bodySize;
    }
    const bool bodySizeNeeded =
        std::any_of(rules_.begin(), rules_.end(), [](const TTextToFind& rule) { return rule.Kind == RuleKind::AnySize && rule.BodySize; });
    // Only a table that tags fonts reads families: the others walk the runs they always did.
    const bool fontsTagged = HasRuleOf(rules_, RuleKind::Font);
    const std::u16string escape = Utf8ToUtf16(options.escape);
    const MarkupStart markup(options.markup);
    ReadableColors readable(rules_);
    // Only a table that tags backgrounds or keeps colors readable reads them.
    const bool backgroundsRead = readable.needed() || HasRuleOf(rules_, RuleKind::AnyBackground);
    AttributeLookahead runs(editor_, options.trim || !escape.empty() || bodySizeNeeded || fontsTagged,
                            RunFields{.family = fontsTagged, .linkStyle = options.forumLinkStyle, .background = backgroundsRead});
    DocumentBase base{.bodySize = !bodySizeNeeded ? 0 : knownBodySize ? *knownBodySize : BodySize(runs),
                      .families = &runs.families(),
                      .readable = readable.needed() ? &readable : nullptr};
    if (fontsTagged) base.bodyFamily = BodyFamily(runs);
    // The runs are followed, and character tags planned, for the rules that tag characters
    // alone: structure rules would only cost every step of the walk. characterRules maps their
    // numbers here to the table's.
    ruleTags_.clear();
    ruleTags_.reserve(rules_.size());
    std::vector<std::size_t> characterRules;
    std::vector<bool> untaggedInHeadings;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        RuleTags tags(rules_[i], rules_, base);
        if (!tags.tagsCharacters()) continue;
        ruleTags_.push_back(std::move(tags));
        characterRules.push_back(i);
        untaggedInHeadings.push_back(ShownByHeadings(rules_[i], options.headingShows));
    }
    RunTracker tracker(runs, editor_, ruleTags_, std::move(untaggedInHeadings), options.trim);
    TagPlanner planner(options.nested, ruleTags_.size());
    TagLimit tagLimit(rules_, characterRules);
    StructureTracker structure(editor_, blockTags_.emplace(rules_, options.closeByName),
                               [&tracker](std::int32_t from, std::int32_t to, bool inTaggedHeading) {
                                   return tracker.tagsIn(from, to, inTaggedHeading);
                               });

    std::vector<TagChange> changes;
    std::vector<const ScanTag*> blockChanges;
    std::vector<JoinedBreak> joinedBreaks;
    // The character tags of `changes`, then the block and link tags of blockChanges, in one
    // insertion.
    const auto insertChanges = [&] {
        tagLimit.count(changes);
        pending_.clear();
        for (const TagChange& change : changes) {
            RuleTags& tags = ruleTags_[change.rule];
            pending_.push_back({change.opening ? &tags.opening(change.key) : &tags.closing(change.key), characterRules[change.rule],
                                change.opening});
        }
        for (const ScanTag* tag : blockChanges) pending_.push_back({tag, kNoRule, false});
        changes.clear();
        blockChanges.clear();
        const std::int32_t before = scanPos_;
        insertPending(pending_);
        runs.shift(scanPos_ - before);
    };
    // Block and link tags change only where every character tag is closed, so none crosses them.
    const auto insertBlockChanges = [&] {
        planner.closeAll(changes);
        insertChanges();
    };
    std::int32_t p = 0;
    const auto walkedAll = [&] { return scanAborted_ || p >= runs.length() || scanPos_ >= editor_.TextLength(); };
    for (;;) {
        if (processPendingEvents) processPendingEvents();
        if (scanAborted_) break;
        structure.moveTo(p, std::int64_t{scanPos_} - p);
        if (structure.changes()) {
            structure.takeChanges(blockChanges);
            insertBlockChanges();
        }
        // The list label goes behind the item's tags; the walk goes on behind it, where the
        // tags may change again: a link may begin there, or an item of nothing else end.
        if (const std::int32_t label = structure.takeListLabel(std::int64_t{scanPos_} - p); label > 0) {
            removeText(label);
            runs.shift(-label);
            p += label;
            if (walkedAll()) break;
            continue;
        }
        tracker.moveTo(p, std::int64_t{scanPos_} - p, structure.segment());
        planner.change(tagLimit.within(tracker.wanted()), tracker.runEnds(), changes);
        insertChanges();
        const bool bracket = !escape.empty() && !structure.segment().literal && runs.nextBracket(p, p + 1) == p &&
                             bracketStartsMarkup(markup);
        if (bracket) {
            escapeBracket(escape);
            runs.shift(static_cast<std::int64_t>(escape.size()) - 1);
        }
        // Where a table row without table tags is joined over a break, the break goes once the
        // walk is done: the document would give the paragraph behind it the record of the one
        // in front, which the walk still reads.
        if (const StructureTracker::JoinedBreak joined = structure.takeJoinedBreak(p); joined.length > 0) {
            joinedBreaks.push_back({scanPos_, joined.length, joined.joiner});
        }
        const std::int32_t stop = tracker.next();
        const std::int32_t next = escape.empty() ? stop : runs.nextBracket(p + 1, stop);
        scanPos_ += next - p;
        p = next;
        if (walkedAll()) break;
    }
    // As after a walk of one step per character: the last character walked is selected.
    if (scanPos_ > 0) {
        editor_.SetSelStart(scanPos_ - 1);
        editor_.SetSelLength(1);
    }
    structure.closeAll(blockChanges);
    insertBlockChanges();
    joinBreaks(joinedBreaks);
}

void TagScan::joinBreaks(std::span<const JoinedBreak> breaks) {
    if (breaks.empty()) return;
    const std::int32_t selStart = editor_.SelStart();
    const std::int32_t selLength = editor_.SelLength();
    std::int64_t shift = 0;
    std::u16string text;
    // From the last, so that the places of the others stay.
    for (auto joined = breaks.rbegin(); joined != breaks.rend(); ++joined) {
        text.clear();
        editor_.AppendText(joined->start, joined->start + joined->length, text);
        std::int32_t length = 0;
        while (length < static_cast<std::int32_t>(text.size()) && (text[length] == u'\r' || text[length] == u'\n')) ++length;
        if (length == 0) continue;
        const std::u16string_view joiner = joined->joiner != nullptr ? std::u16string_view(joined->joiner->text) : std::u16string_view();
        // The document cannot hold more positions than ScanPos can count.
        if (std::int64_t{editor_.TextLength()} + static_cast<std::int64_t>(joiner.size()) - length > std::numeric_limits<std::int32_t>::max()) {
            throw EInvalidOperation();
        }
        editor_.SetSelStart(joined->start);
        editor_.SetSelLength(length);
        editor_.InsertText(joiner);
        shift += static_cast<std::int64_t>(joiner.size()) - length;
    }
    // Every break lies in front of the walk's end.
    scanPos_ = static_cast<std::int32_t>(scanPos_ + shift);
    editor_.SetSelStart(static_cast<std::int32_t>(selStart + shift));
    editor_.SetSelLength(selLength);
}

bool TagScan::bracketStartsMarkup(const MarkupStart& markup) {
    if (rules_.options.markup.empty()) return true;
    // Behind ScanPos the text is still the document's own: tags go in only in front of it.
    const std::int32_t from = scanPos_ + 1;
    const std::int32_t to = static_cast<std::int32_t>(
        std::min<std::int64_t>(editor_.TextLength(), std::int64_t{from} + static_cast<std::int64_t>(markup.lookahead())));
    behindBracket_.clear();
    if (to > from) editor_.AppendText(from, to, behindBracket_);
    return markup.startsTag(behindBracket_);
}

void TagScan::escapeBracket(std::u16string_view escape) {
    constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();
    if (std::int64_t{editor_.TextLength()} + static_cast<std::int64_t>(escape.size()) > kMaxPosition) throw EInvalidOperation();
    // Inserted behind the bracket, the escape takes the bracket's format; then the bracket goes.
    editor_.SetSelStart(scanPos_ + 1);
    editor_.InsertText(escape);
    editor_.SetSelStart(scanPos_);
    editor_.SetSelLength(1);
    editor_.InsertText(u"");
    scanPos_ += static_cast<std::int32_t>(escape.size()) - 1;
}

void TagScan::removeText(std::int32_t length) {
    editor_.SetSelStart(scanPos_);
    editor_.SetSelLength(length);
    editor_.InsertText(u"");
}

void TagScan::insertPending(std::span<const PendingTag> tags) {
    if (tags.empty()) return;
    pendingText_.clear();
    for (const PendingTag& pending : tags) pendingText_ += pending.tag->text;
    constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();
    const std::int64_t room = kMaxPosition - std::max<std::int64_t>(scanPos_, editor_.TextLength());
    if (static_cast<std::int64_t>(pendingText_.size()) > room) {
        // Near the limit of positions, one tag at a time: a failure then leaves exactly the
        // tags in front of the one that did not fit, and the flags set for them.
        for (const PendingTag& pending : tags) {
            insertTag(*pending.tag);
            if (pending.rule != kNoRule) rules_[pending.rule].IsOpen = pending.isOpenAfter;
        }
        return;
    }
    editor_.SetSelStart(scanPos_);
    latest_ = tags.back().tag;
    scanPos_ += static_cast<std::int32_t>(pendingText_.size());
    editor_.InsertText(pendingText_);
    editor_.SetSelLength(1);  // the insertion left the caret at ScanPos
    for (const PendingTag& pending : tags) {
        if (pending.rule != kNoRule) rules_[pending.rule].IsOpen = pending.isOpenAfter;
    }
}

void TagScan::NotFoundText(const std::string& tagName) {
    const Tag tag = MakeScanTag("[", tagName);
    publishingLatestTag([&] { insertTag(tag); });
}

void TagScan::FoundTextp(const std::string& tagName) {
    const Tag tag = MakeScanTag("[/", tagName);
    publishingLatestTag([&] { insertTag(tag); });
}

void TagScan::insertTag(const Tag& tag) {
    editor_.SetSelStart(scanPos_);
    latest_ = &tag;
    // The document cannot hold more positions than ScanPos can count.
    if (static_cast<std::int64_t>(scanPos_) + static_cast<std::int64_t>(tag.text.size()) > std::numeric_limits<std::int32_t>::max()) {
        throw EInvalidOperation();
    }
    scanPos_ += static_cast<std::int32_t>(tag.text.size());
    editor_.InsertText(tag.text);
    editor_.SetSelLength(1);  // the insertion left the caret at ScanPos
}

void TagScan::publishLatestTag() {
    if (latest_ == nullptr) return;
    memo1_.Clear();
    memo1_.SetLine0(latest_->memoLine);
    lastTag_ = latest_->text;
    latest_ = nullptr;
}

void TagDocument(Editor& document, const TTextsToFind& rules) {
    TTextsToFind table = rules;
    Memo memo1;
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    TagScan scan(document, table, memo1, scanPos, scanAborted);
    scan.ScanAllText();
}

}  // namespace tagwright
