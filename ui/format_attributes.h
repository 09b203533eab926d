// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/char_format.h"

class QTextDocument;

// The scan's attributes of a document's character formats (and, for a scan that tags fonts,
// their families), by the index the document files each format under, converted once each: a walk over thousands of fragments meets a few
// dozen formats. Edits only ever add formats, so an index keeps its format while the document
// is edited through the cursor; the owner clears this on any other change (a cleared or
// replaced document numbers its formats anew).
class FormatAttributes {
public:
    const tagwright::Attributes& of(const QTextDocument& document, int formatIndex);
    const std::string& familyOf(const QTextDocument& document, int formatIndex);
    void clear() {
        byIndex_.clear();
        familyByIndex_.clear();
    }

private:
    std::vector<std::optional<tagwright::Attributes>> byIndex_;
    std::vector<std::optional<std::string>> familyByIndex_;
};
