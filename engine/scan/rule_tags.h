// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/font_choice.h"
#include "rules/rules.h"
#include "scan/attribute_lookahead.h"
#include "scan/readable_colors.h"
#include "scan/scan_tag.h"

namespace tagwright {

// What the rules compare a document's runs with, worked out once per scan.
struct DocumentBase {
    std::int32_t bodySize = 0;  // an #AnySize rule whose base is the body leaves it untagged
    // A #Font rule leaves the body family untagged; `families` names the runs' numbers.
    std::int32_t bodyFamily = 0;
    const FamilyNames* families = nullptr;
    // The color rules leave untagged the colors this finds unreadable; none: they tag every one.
    ReadableColors* readable = nullptr;
};

// One rule made ready for a scan: whether a run of attributes matches it, with which tag, and
// the texts of its tags, made once per distinct tag text.
class RuleTags {
public:
    static constexpr std::int64_t kNoMatch = -1;

    // `rule` is one of `table`, which lends it the options and the #FontMap rules.
    RuleTags(const TTextToFind& rule, const TTextsToFind& table, const DocumentBase& base);

    // kNoMatch when the rule does not match the run, else a key that differs from another
    // run's exactly when the tag text does: a change of key ends the rule's run.
    std::int64_t key(const AttributeRun& run);
    // Whether the rule can match characters at all: a structure rule other than #Font never
    // does.
    bool tagsCharacters() const { return tagsCharacters_; }

    const ScanTag& opening(std::int64_t key) { return tagsFor(key).opening; }
    const ScanTag& closing(std::int64_t key) { return tagsFor(key).closing; }

private:
    struct Tags {
        ScanTag opening;
        ScanTag closing;
    };

    // #AnyColor, #AnyBackground: the key of a color the rule does not leave out.
    std::int64_t colorKey(TColor color) const;
    // Whether the run's text color may be written (ReadableColors).
    bool readable(const AttributeRun& run) const;
    std::int64_t sizeKey(std::int32_t size);
    std::int64_t familyKey(std::int32_t family);
    // The key of a tag text, numbering each distinct text once.
    std::int64_t textKey(std::string text);
    std::string tagText(std::int64_t key) const;
    Tags& tagsFor(std::int64_t key);

    const TTextToFind& rule_;
    RuleKind kind_;
    bool tagsCharacters_;
    bool closeByName_;
    std::int32_t base_;
    bool colorInText_;
    DocumentBase document_;
    // Node-based, so that a tag stays where it is while the scan points at it.
    std::unordered_map<std::int64_t, Tags> tags_;
    std::int64_t latestKey_ = kNoMatch;
    Tags* latest_ = nullptr;
    // #AnySize: a key per size (kUnknownKey until first met); #Font: what the rule writes, and
    // a key per family number. Both key each distinct text once.
    std::vector<std::int64_t> keyBySize_;
    std::unordered_map<std::int32_t, std::int64_t> keyByOtherSize_;
    std::optional<FontChoice> fontChoice_;
    std::vector<std::int64_t> keyByFamily_;
    std::unordered_map<std::string, std::int64_t> keyByText_;
    std::vector<std::string> textByKey_;
};

}  // namespace tagwright
