// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/char_format.h"
#include "model/paragraph_format.h"

namespace tagwright {

// What a batch read of runs gives besides the attributes, which it always gives. A run ends
// where any field asked for changes; a field not asked for keeps its default in every record.
struct RunFields {
    bool family = false;  // more runs, each with a name to compare: asked only by a table that tags fonts
    bool role = false;
    bool linkStyle = false;  // asked only by a table whose links take the forum's look
    bool background = false;

    bool operator==(const RunFields&) const = default;
};

// A run of text ending in front of `end`, with the fields of its characters that were asked for.
struct RunRecord {
    std::int32_t end = 0;
    Attributes attributes;
    std::string family;              // UTF-8, when asked for; else empty
    TextRole role = TextRole::Body;  // when asked for; else Body
    bool linkStyle = false;          // when asked for; else false
    TColor background = clNone;      // when asked for; else clNone

private:
    template <class Self>
    static auto fieldsOf(Self& r) {
        return std::tie(r.attributes, r.family, r.role, r.linkStyle, r.background);
    }

public:
    // Every field but the end: two neighbouring pieces of text with equal fields are one run.
    // A field added to the record is added here, to RunFields and to RunFieldsOf.
    auto fields() const { return fieldsOf(*this); }
    auto fields() { return fieldsOf(*this); }
    bool operator==(const RunRecord&) const = default;
};

// The fields of text in `format` (whose attributes are `attributes`, read once per format by
// the caller) as a record of the fields asked for holds them, copying none but the background:
// compared with RunRecord::fields(), or assigned to them.
inline auto RunFieldsOf(const CharFormat& format, const Attributes& attributes, RunFields fields) {
    static const std::string kNoFamily;
    static constexpr TextRole kNoRole = TextRole::Body;
    static constexpr bool kNoLinkStyle = false;
    // The background is a value worked out of the format, so it is held by value.
    return std::tuple<const Attributes&, const std::string&, const TextRole&, const bool&, TColor>(
        attributes, fields.family ? format.family : kNoFamily, fields.role ? format.role : kNoRole,
        fields.linkStyle ? format.linkStyle : kNoLinkStyle, fields.background ? format.backgroundColor() : clNone);
}

// The record of text in `format`, with the fields asked for and an end of 0.
inline RunRecord RunRecordOf(const CharFormat& format, const Attributes& attributes, RunFields fields) {
    RunRecord record;
    record.fields() = RunFieldsOf(format, attributes, fields);
    return record;
}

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
    // Appends the runs from p on, the first starting at p, in order: a run ends where the
    // attributes (as AttributeRunEnd finds them) or a field that `fields` asks for changes, and
    // holds what a selection of its first character reads and the fields asked for. At least
    // `count` runs unless the text ends first, and more where reading on costs less than
    // starting again (the window's editor reads whole lines). Leaves the selection as it is.
    // Lets a scan that looks ahead read the runs in one walk instead of a search per run.
    virtual void ReadRuns(std::int32_t p, std::size_t count, RunFields fields, std::vector<RunRecord>& runs) const = 0;

    // The link target (UTF-8) of the character at p; empty when it is in none.
    virtual std::string LinkAt(std::int32_t /*p*/) const { return {}; }
    // The record of the paragraph or table cell holding p (its break belongs to it).
    virtual ParagraphFormat ParagraphAt(std::int32_t /*p*/) const { return {}; }
    // The first position after p where LinkAt or ParagraphAt changes (TextLength() at most).
    virtual std::int32_t StructureRunEnd(std::int32_t /*p*/) const { return TextLength(); }
};

}  // namespace tagwright
