// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/char_format.h"
#include "model/paragraph_format.h"

namespace tagwright {

// A run of text of equal style, size and color, ending in front of `end`.
struct AttributeSpan {
    std::int32_t end;
    Attributes attributes;

    bool operator==(const AttributeSpan&) const = default;
};

// A run of one font family (UTF-8), ending in front of `end`.
struct FamilySpan {
    std::int32_t end;
    std::string family;

    bool operator==(const FamilySpan&) const = default;
};

// The contract the scan and "Find Color Code" work through; kept by RichText (engine) and by
// the window's editor adapter. Positions count UTF-16 units of Text(), where every paragraph
// break is CR LF (two positions). Positions beyond the end are cut back to the end.
class Editor {
public:
    virtual ~Editor() = default;

    // The whole text with CR LF breaks, and its length.
    virtual std::u16string Text() const = 0;
    virtual std::int32_t TextLength() const = 0;
    // Appends the text of [from, to) to `out`; both are cut back to the end. Lets a reader of
    // a large document take it piece by piece instead of copying it whole.
    virtual void AppendText(std::int32_t from, std::int32_t to, std::u16string& out) const = 0;

    // Selection: setting SelStart makes an empty selection (a caret) at p; setting SelLength
    // keeps the start and moves the end to start + n. Both are cut back to the end.
    virtual void SetSelStart(std::int32_t p) = 0;
    virtual void SetSelLength(std::int32_t n) = 0;
    virtual std::int32_t SelStart() const = 0;
    virtual std::int32_t SelLength() const = 0;

    // Attribute reads of the current selection, asked anew at every call. A selection of one
    // or more characters reports its first character; an empty one the insertion point's.
    virtual TFontStyles SelStyle() const = 0;
    virtual std::int32_t SelSize() const = 0;
    virtual TColor SelColor() const = 0;

    // Replaces the selection by plain text (no CR or LF) with the insertion point's format,
    // and leaves a caret behind it.
    virtual void InsertText(std::u16string_view text) = 0;

    // First position after p whose style, size or color differs from the character at p
    // (TextLength() when none does). Lets the scan skip runs of equal attributes.
    virtual std::int32_t AttributeRunEnd(std::int32_t p) const = 0;
    // Appends the runs of equal style, size and color from p on, the first starting at p, in
    // order: each run's end as AttributeRunEnd finds it and the attributes a selection of its
    // first character reads. At least `count` runs unless the text ends first, and more where
    // reading on costs less than starting again (the window's editor reads whole lines).
    // Leaves the selection as it is. Lets a scan that looks ahead read the runs in one walk
    // instead of a search per run.
    virtual void ReadAttributeRuns(std::int32_t p, std::size_t count, std::vector<AttributeSpan>& runs) const = 0;

    // Appends the runs of equal font family from p on, the first starting at p, in order, as
    // ReadAttributeRuns does for the attributes: at least `count` runs unless the text ends
    // first, more where reading on costs less than starting again. Read only by a rules table
    // that tags fonts: the attribute reads above never tell families apart.
    virtual void ReadFamilyRuns(std::int32_t p, std::size_t count, std::vector<FamilySpan>& runs) const = 0;

    // The link target (UTF-8) of the character at p; empty when it is in none.
    virtual std::string LinkAt(std::int32_t /*p*/) const { return {}; }
    // The record of the paragraph or table cell holding p (its break belongs to it).
    virtual ParagraphFormat ParagraphAt(std::int32_t /*p*/) const { return {}; }
    // The first position after p where LinkAt or ParagraphAt changes (TextLength() at most).
    virtual std::int32_t StructureRunEnd(std::int32_t /*p*/) const { return TextLength(); }
};

}  // namespace tagwright
