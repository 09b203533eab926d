#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "editor.h"
#include "memo.h"
#include "rules.h"

namespace tagwright {

// The scan: walks the document through the Editor contract and inserts "[tag]" in front of
// every run that matches a rule and "[/tag]" in front of the first character after it.
// Tags are inserted in front of the position being examined, so they are never examined.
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
    void walk();
    // The closing pass, then the opening pass, on the character selected at ScanPos.
    void step();
    void insertTag(const char* prefix, const std::string& tagName);

    Editor& editor_;
    TTextsToFind& rules_;
    Memo& memo1_;
    std::int32_t& scanPos_;
    bool& scanAborted_;
    std::u16string lastTag_;
};

}  // namespace tagwright
