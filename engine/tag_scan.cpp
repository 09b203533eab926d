#include "tag_scan.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "errors.h"
#include "text_codec.h"

namespace tagwright {

namespace {

// Every call reads the editor afresh: an insertion may have happened since the last read.
bool matches(const TTextToFind& rule, const Editor& editor) {
    if (rule.Kind == "#Format") return editor.SelStyle() == rule.Style;
    if (rule.Kind == "#Size") return editor.SelSize() == rule.Size;
    if (rule.Kind == "#Color") return editor.SelColor() == rule.Color;
    return false;
}

}  // namespace

TagScan::TagScan(Editor& editor, TTextsToFind& rules, Memo& memo1, std::int32_t& scanPos, bool& scanAborted)
    : editor_(editor), rules_(rules), memo1_(memo1), scanPos_(scanPos), scanAborted_(scanAborted) {}

void TagScan::ScanAllText() {
    // An abort ends one scan only: a scan started after it runs.
    scanAborted_ = false;
    lastTag_.clear();
    scanPos_ = 0;
    for (TTextToFind& rule : rules_) rule.IsOpen = false;
    // An empty document has no character to examine and gets no tag.
    if (editor_.TextLength() > 0) walk();
    for (std::size_t i = 0, count = rules_.size(); i < count; ++i) {
        if (rules_[i].IsOpen) FoundTextp(rules_[i].TagName);
    }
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

void TagScan::step() {
    for (std::size_t i = 0, count = rules_.size(); i < count; ++i) {
        if (rules_[i].IsOpen && !matches(rules_[i], editor_)) {
            FoundTextp(rules_[i].TagName);
            rules_[i].IsOpen = false;
        }
    }
    for (std::size_t i = 0, count = rules_.size(); i < count; ++i) {
        if (!rules_[i].IsOpen && matches(rules_[i], editor_)) {
            NotFoundText(rules_[i].TagName);
            rules_[i].IsOpen = true;
        }
    }
}

void TagScan::NotFoundText(const std::string& tagName) { insertTag("[", tagName); }

void TagScan::FoundTextp(const std::string& tagName) { insertTag("[/", tagName); }

void TagScan::insertTag(const char* prefix, const std::string& tagName) {
    editor_.SetSelStart(scanPos_);
    memo1_.Clear();
    memo1_.SetLine0(prefix + tagName + "]");
    std::u16string tag = Utf8ToUtf16(memo1_.Text());
    // The document cannot hold more positions than ScanPos can count.
    if (static_cast<std::int64_t>(scanPos_) + static_cast<std::int64_t>(tag.size()) > std::numeric_limits<std::int32_t>::max()) {
        throw EInvalidOperation();
    }
    scanPos_ += static_cast<std::int32_t>(tag.size());
    lastTag_ = std::move(tag);
    editor_.InsertText(lastTag_);
    editor_.SetSelStart(scanPos_);
    editor_.SetSelLength(1);
}

}  // namespace tagwright
