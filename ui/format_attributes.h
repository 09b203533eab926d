// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "model/editor.h"

class QTextDocument;

// The run record of each of a document's character formats, with the fields a batch read asks
// for, by the index the document files each format under, converted once each: a walk over
// thousands of fragments meets a few dozen formats. Edits only ever add formats, so an index
// keeps its format while the document is edited through the cursor; the owner clears this on
// any other change (a cleared or replaced document numbers its formats anew).
class FormatAttributes {
public:
    // The record (its end 0) of the format filed under `formatIndex`.
    const tagwright::RunRecord& of(const QTextDocument& document, int formatIndex, tagwright::RunFields fields);
    void clear() { byIndex_.clear(); }

private:
    std::vector<std::optional<tagwright::RunRecord>> byIndex_;
    tagwright::RunFields fields_;  // those of the records in byIndex_
};
