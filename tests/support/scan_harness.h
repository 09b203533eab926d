// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "model/editor.h"
#include "model/memo.h"
#include "rules/rules.h"
#include "scan/tag_scan.h"

namespace tagwright::testing {

// The program's scan state around one editor: the rule table, Memo1, ScanPos and ScanAborted.
class ScanHarness {
public:
    ScanHarness(Editor& editor, TTextsToFind rules)
        : rules(std::move(rules)), scan(editor, this->rules, memo1, scanPos, scanAborted) {}

    TTextsToFind rules;
    Memo memo1;
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    TagScan scan;
};

}  // namespace tagwright::testing
