// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "formats/document_file.h"
#include "model/memo.h"
#include "model/rich_text.h"
#include "rules/dialects.h"
#include "rules/rules.h"
#include "scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {

// A document read from `bytes` and tagged by a forum's preset, its line breaks written "\n".
inline std::string PresetOutput(const std::string& bytes, const char* dialect) {
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(dialect));
    RichText document = ReadDocument(bytes, "document");
    ScanHarness harness(document, rules);
    harness.scan.ScanAllText();
    std::string text = Utf16ToUtf8(document.Text());
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

}  // namespace tagwright::testing
