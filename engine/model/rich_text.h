// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/editor.h"
#include "model/run_sink.h"

namespace tagwright {

// The in-memory document of the engine: UTF-16 text with CR LF paragraph breaks and a
// character format for every position. Built by appending through RunSink, walked back as a
// run stream, and edited through the Editor contract. Reading the format at a position and
// inserting near the previous insertion cost no time proportional to the document.
// Links and paragraph records (alignment, lists, headings, table cells) are kept beside the
// formats only once the run stream brings any: a document without them costs nothing more.
class RichText : public Editor, public RunSink {
public:
    RichText();
    ~RichText() override;
    RichText(RichText&&) noexcept;
    RichText& operator=(RichText&&) noexcept;
    RichText(const RichText&);
    RichText& operator=(const RichText&);

    // RunSink: appends at the end.
    void text(std::u16string_view units, const CharFormat& format) override;
    void paragraphBreak(const CharFormat& format) override;
    void link(std::string_view url) override;
    void paragraphFormat(const ParagraphFormat& format) override;
    void cellBoundary() override;
    void rowSpanKnown(const TableCell& cell) override;

    // Emits maximal runs of equal format, each paragraph break as its own call, with the
    // structure calls where links and paragraphs begin.
    void writeRuns(RunSink& sink) const;

    // The text as stored, in two pieces that read as Text() one after the other; valid until
    // the next change. Lets an export walk the text without copying it.
    std::pair<std::u16string_view, std::u16string_view> textPieces() const;

    // The full format at a position (0 <= p < TextLength()).
    CharFormat formatAt(std::int32_t p) const;
    // Format that text inserted at caret p takes: the insertion point's, with the Body role.
    CharFormat insertionFormatAt(std::int32_t p) const;
    // The link target of the character at p, empty when it is in none.
    std::string_view linkAt(std::int32_t p) const;
    // The record of the paragraph (or table cell) holding position p.
    const ParagraphFormat& paragraphFormatAt(std::int32_t p) const;

    void clear();

    // Editor
    std::u16string Text() const override;
    std::int32_t TextLength() const override;
    void AppendText(std::int32_t from, std::int32_t to, std::u16string& out) const override;
    void SetSelStart(std::int32_t p) override;
    void SetSelLength(std::int32_t n) override;
    std::int32_t SelStart() const override;
    std::int32_t SelLength() const override;
    TFontStyles SelStyle() const override;
    std::int32_t SelSize() const override;
    TColor SelColor() const override;
    void InsertText(std::u16string_view text) override;
    std::int32_t AttributeRunEnd(std::int32_t p) const override;
    void ReadRuns(std::int32_t p, std::size_t count, RunFields fields, std::vector<RunRecord>& runs) const override;
    std::string LinkAt(std::int32_t p) const override;
    ParagraphFormat ParagraphAt(std::int32_t p) const override;
    std::int32_t StructureRunEnd(std::int32_t p) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tagwright
