// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "model/editor.h"
#include "model/memo.h"
#include "rules/dialects.h"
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

// A shipped dialect's rule table, as the Rules menu and --dialect load it.
inline TTextsToFind LoadPreset(const std::string& dialect) {
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(dialect));
    return rules;
}

// The editor's text after one scan with `rules`.
inline std::u16string Scanned(Editor& document, const TTextsToFind& rules) {
    ScanHarness harness(document, rules);
    harness.scan.ScanAllText();
    return document.Text();
}

}  // namespace tagwright::testing
