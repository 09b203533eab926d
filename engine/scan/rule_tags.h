// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/rules.h"
#include "scan/attribute_lookahead.h"
#include "scan/scan_tag.h"

namespace tagwright {

// One rule made ready for a scan: whether a run of attributes matches it, with which tag, and
// the texts of its tags, made once per distinct tag text.
class RuleTags {
public:
    static constexpr std::int64_t kNoMatch = -1;

    // bodySize is the document's body size, for an #AnySize rule whose base is the body.
    RuleTags(const TTextToFind& rule, bool closeByName, std::int32_t bodySize);

    // kNoMatch when the rule does not match the run, else a key that differs from another
    // run's exactly when the tag text does: a change of key ends the rule's run.
    std::int64_t key(const AttributeRun& run);
    // Whether the rule can match characters at all: a structure rule, or one of a kind this
    // program does not know, never does.
    bool tagsCharacters() const { return kind_ != Kind::Unknown; }

    const ScanTag& opening(std::int64_t key) { return tagsFor(key).opening; }
    const ScanTag& closing(std::int64_t key) { return tagsFor(key).closing; }

private:
    enum class Kind : std::uint8_t { Format, Size, Color, Style, AnyColor, AnySize, Unknown };
    struct Tags {
        ScanTag opening;
        ScanTag closing;
    };

    static Kind kindOf(const std::string& kind);
    std::int64_t sizeKey(std::int32_t size);
    std::string tagText(std::int64_t key) const;
    Tags& tagsFor(std::int64_t key);

    const TTextToFind& rule_;
    Kind kind_;
    bool closeByName_;
    std::int32_t base_;
    bool colorInText_;
    // Node-based, so that a tag stays where it is while the scan points at it.
    std::unordered_map<std::int64_t, Tags> tags_;
    std::int64_t latestKey_ = kNoMatch;
    Tags* latest_ = nullptr;
    // #AnySize: a key per size (kUnknownKey until first met) and per distinct text.
    std::vector<std::int64_t> keyBySize_;
    std::unordered_map<std::int32_t, std::int64_t> keyByOtherSize_;
    std::unordered_map<std::string, std::int64_t> keyByText_;
    std::vector<std::string> textByKey_;
};

}  // namespace tagwright
