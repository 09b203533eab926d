// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/editor.h"
#include "model/memo.h"
#include "rules/rules.h"
#include "scan/block_tags.h"
#include "scan/rule_tags.h"
#include "scan/scan_tag.h"

namespace tagwright {

class MarkupStart;

// The scan: walks the document through the Editor contract and inserts "[tag]" in front of
// every run that matches a rule and "[/tag]" in front of the first character after it.
// Tags are inserted in front of the position being examined, so they are never examined.
// A table of the classic kinds alone is walked as it always was; rules of the newer kinds and
// the options (nesting, closing by name, trimming, escaping) take a walk that looks ahead to
// where each run ends.
class TagScan {
public:
    // scanPos and scanAborted are the program's scan state and memo1 the plain-text store
    // every tag passes through; all of them outlive the object.
    TagScan(Editor& editor, TTextsToFind& rules, Memo& memo1, std::int32_t& scanPos, bool& scanAborted);

    // Called between steps so that a window can process its pending events.
    std::function<void()> processPendingEvents;

    // Runs one whole scan; returns when the walk has ended and the open runs are closed.
    void ScanAllText();
    // Insert the opening / closing tag for tagName at ScanPos and step ScanPos over it.
    void NotFoundText(const std::string& tagName);
    void FoundTextp(const std::string& tagName);

    // The text of the last tag inserted since the latest ScanAllText began, empty when none
    // was (the clipboard then keeps what it held).
    const std::u16string& lastTag() const { return lastTag_; }

private:
    using Tag = ScanTag;
    // What the scan needs of a rule, worked out once per scan: rules do not change during it.
    struct PreparedRule {
        RuleKind kind;
        Tag opening;
        Tag closing;
    };

    // A tag a step decided on, and what the rule's IsOpen becomes once the tag is in; a block
    // or link tag has no rule (kNoRule).
    static constexpr std::size_t kNoRule = static_cast<std::size_t>(-1);
    struct PendingTag {
        const Tag* tag;
        std::size_t rule;
        bool isOpenAfter;
    };
    class SelectedAttributes;

    static bool matches(const TTextToFind& rule, RuleKind kind, SelectedAttributes& selected);

    void walk();
    // The walk of a table that uses the newer kinds or options, closing what is open at its end.
    void walkRuns();
    // Whether the "[" at ScanPos starts a tag the forum reads: every one does when the rules
    // name no Markup.
    bool bracketStartsMarkup(const MarkupStart& markup);
    // Writes the escape text in place of the "[" at ScanPos, in the bracket's format, and leaves
    // ScanPos on the escape's last character, which stands for the bracket.
    void escapeBracket(std::u16string_view escape);
    // Removes `length` characters of the document's text at ScanPos (a list label that the
    // forum's list replaces).
    void removeText(std::int32_t length);
    // A break of the document as it is, and the text that takes its place (none: it goes).
    struct JoinedBreak {
        std::int32_t start;
        std::int32_t length;
        const ScanTag* joiner;
    };
    // Puts the joiners in place of the breaks (in order of place), as far as they are line
    // breaks, and keeps the selection on the text it was on.
    void joinBreaks(std::span<const JoinedBreak> breaks);
    // The closing pass, then the opening pass, on the character selected at ScanPos.
    void step();
    // Inserts the tags at ScanPos and sets the rules' flags: one insertion of all the tags'
    // texts, which gives the same text and formats as one insertion per tag (each tag takes
    // the insertion point's format, and the next tag's insertion point is the tag before).
    void insertPending(std::span<const PendingTag> tags);
    void insertTag(const Tag& tag);
    // Runs the insertions, then leaves Memo1 and lastTag() as the latest of them left them,
    // also when one fails. Memo1 is written once there instead of at every insertion:
    // nothing reads it during a scan without clearing it first.
    template <class Insertions>
    void publishingLatestTag(Insertions insertions);
    void publishLatestTag();

    Editor& editor_;
    TTextsToFind& rules_;
    Memo& memo1_;
    std::int32_t& scanPos_;
    bool& scanAborted_;
    std::u16string lastTag_;
    std::vector<PreparedRule> prepared_;
    // The rules made ready for the walk of the newer kinds and options; they hold the tags
    // that latest_ may point at until the scan has published the last one.
    std::vector<RuleTags> ruleTags_;
    // The block and link tags of the structure rules, kept for the same reason.
    std::optional<BlockTags> blockTags_;
    // Room for two tags per rule: a rule gets at most one tag at a position in the classic
    // walk, and at most a closing and an opening one in the other (which also puts the block
    // and link tags of a place here).
    std::vector<PendingTag> pending_;
    std::u16string pendingText_;
    std::u16string behindBracket_;
    // The tag most recently put through Memo1 and not yet published; points into prepared_
    // or at the argument of a single insertion.
    const Tag* latest_ = nullptr;
};

// One whole scan of a document as the window runs it: a fresh scan state and Memo1, and a copy
// of the rule table, whose IsOpen flags the scan writes. What the command line and the web page
// run for each document.
void TagDocument(Editor& document, const TTextsToFind& rules);

}  // namespace tagwright
