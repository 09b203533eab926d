#include "tag_scan.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "errors.h"
#include "text_codec.h"

namespace tagwright {

TagScan::TagScan(Editor& editor, TTextsToFind& rules, Memo& memo1, std::int32_t& scanPos, bool& scanAborted)
    : editor_(editor), rules_(rules), memo1_(memo1), scanPos_(scanPos), scanAborted_(scanAborted) {}

TagScan::Tag TagScan::makeTag(const char* prefix, const std::string& tagName) {
    // The text goes through a memo of its own, so that it is exactly what Memo1 would hold.
    Tag tag{prefix + tagName + "]", {}};
    Memo memo;
    memo.SetLine0(tag.memoLine);
    tag.text = Utf8ToUtf16(memo.Text());
    return tag;
}

TagScan::RuleKind TagScan::kindOf(const std::string& kind) {
    if (kind == "#Format") return RuleKind::Format;
    if (kind == "#Size") return RuleKind::Size;
    if (kind == "#Color") return RuleKind::Color;
    return RuleKind::Unknown;
}

bool TagScan::matches(const TTextToFind& rule, RuleKind kind) const {
    switch (kind) {
    case RuleKind::Format:
        return editor_.SelStyle() == rule.Style;
    case RuleKind::Size:
        return editor_.SelSize() == rule.Size;
    case RuleKind::Color:
        return editor_.SelColor() == rule.Color;
    case RuleKind::Unknown:
        break;
    }
    return false;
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
    for (const TTextToFind& rule : rules_) {
        prepared_.push_back({kindOf(rule.Kind), makeTag("[", rule.TagName), makeTag("[/", rule.TagName)});
    }
    publishingLatestTag([this] {
        // An empty document has no character to examine and gets no tag.
        if (editor_.TextLength() > 0) walk();
        for (std::size_t i = 0; i < prepared_.size(); ++i) {
            if (rules_[i].IsOpen) insertTag(prepared_[i].closing);
        }
    });
}

void TagScan::walk() {
    for (;;) {
        if (processPendingEvents) processPendingEvents();
        if (scanAborted_) return;
        editor_.SetSelStart(scanPos_);
        editor_.SetSelLength(1);
        step();
        // Tags went in front of the examined character and ScanPos stepped over them.
        const std::int32_t characterPos = scanPos_;
        scanPos_ += 1;
        if (scanAborted_) return;
        const std::int32_t length = editor_.TextLength();
        if (scanPos_ >= length) return;
        // After a step every rule is open exactly when it matches the examined character, so
        // steps over the following characters of equal attributes would change nothing.
        scanPos_ = std::max(scanPos_, editor_.AttributeRunEnd(characterPos));
        if (scanPos_ >= length) return;
    }
}

// prepared_ holds one entry per rule: the table does not change during a scan.
void TagScan::step() {
    for (std::size_t i = 0, count = prepared_.size(); i < count; ++i) {
        if (rules_[i].IsOpen && !matches(rules_[i], prepared_[i].kind)) {
            insertTag(prepared_[i].closing);
            rules_[i].IsOpen = false;
        }
    }
    for (std::size_t i = 0, count = prepared_.size(); i < count; ++i) {
        if (!rules_[i].IsOpen && matches(rules_[i], prepared_[i].kind)) {
            insertTag(prepared_[i].opening);
            rules_[i].IsOpen = true;
        }
    }
}

void TagScan::NotFoundText(const std::string& tagName) {
    const Tag tag = makeTag("[", tagName);
    publishingLatestTag([&] { insertTag(tag); });
}

void TagScan::FoundTextp(const std::string& tagName) {
    const Tag tag = makeTag("[/", tagName);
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
    editor_.SetSelStart(scanPos_);
    editor_.SetSelLength(1);
}

void TagScan::publishLatestTag() {
    if (latest_ == nullptr) return;
    memo1_.Clear();
    memo1_.SetLine0(latest_->memoLine);
    lastTag_ = latest_->text;
    latest_ = nullptr;
}

}  // namespace tagwright
