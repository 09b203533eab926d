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

// A document read from `bytes` and tagged by `rules`, its line breaks written "\n".
inline std::string TaggedOutput(const std::string& bytes, const TTextsToFind& rules) {
    TTextsToFind table = rules;
    RichText document = ReadDocument(bytes, "document");
    ScanHarness harness(document, table);
    harness.scan.ScanAllText();
    std::string text = Utf16ToUtf8(document.Text());
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

// The same, tagged by a forum's preset.
inline std::string PresetOutput(const std::string& bytes, const char* dialect) {
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(dialect));
    return TaggedOutput(bytes, rules);
}

}  // namespace tagwright::testing
