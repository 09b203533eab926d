// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/rtf/rtf_char_writer.h"
#include "model/paragraph_format.h"

// The paragraph words of RTF as word processors read them (\intbl, \q*, \outlinelevel, \ls \ilvl),
// with the list table and the heading styles they name.

namespace tagwright::rtf {

// The lists of a document: each run of list paragraphs is one list of its own (so that a word
// processor counts it from its start), whose levels take the kind, style and start of the
// items at that level. A list item of a level the list already shows otherwise begins a new one.
class ListWriter {
public:
    // The \ls number of a list item, continuing the list of the paragraphs before it.
    std::int32_t itemNumber(const ListMembership& item);
    // A paragraph outside lists: the next item begins a new list.
    void endList() { open_ = false; }

    // The \listtable and \listoverridetable groups; empty when there is no list.
    std::string tables() const;

private:
    static constexpr std::size_t kLevels = 9;
    using Levels = std::array<std::optional<ListMembership>, kLevels>;
    std::vector<Levels> lists_;
    bool open_ = false;
};

// The paragraph words of `format` after \pard: heading, code or quotation style, table (nested
// `depth` deep), alignment, spacing, outline level, list, the indents of the quotations it is in.
std::string ParagraphWords(const ParagraphFormat& format, std::int32_t listNumber, std::int32_t depth);

// Whether paragraph words name a paragraph style (a heading's, a quotation's, code's).
bool NamesStyle(std::string_view words);

// The \stylesheet group with the Normal style (\s0), a "heading N" paragraph style for each
// level in `headingLevels` (\sN holds level N), and Word's "Quote" and "HTML Preformatted"
// where `quotes` and `code` ask for them; empty when there is none. Word processors make
// headings from paragraph styles, some from the style alone: each heading paragraph names its
// style beside its own \outlinelevel. The styles set no character format, so the runs keep
// exactly their own.
std::string StyleSheet(const std::set<std::int32_t>& headingLevels, bool quotes, bool code);

}  // namespace tagwright::rtf

namespace tagwright {

// The words around a paragraph's text: \pard and its paragraph words, a list item's label in
// {\listtext} (which word processors replace by the label the list table makes and our reader
// reads as the item's label again: the label is shown once either way), links as HYPERLINK fields; and, for the
// header, the style sheet of the headings and the list table of the items written.
class RtfStructureWriter {
public:
    RtfStructureWriter(std::string& body, RtfCharWriter& chars) : body_(body), chars_(chars) {}

    // The words of a paragraph entered, nested `depth` tables deep; numbers its list item.
    std::string wordsFor(const ParagraphFormat& format, std::int32_t depth);
    // \pard and the paragraph words, when they differ from those in effect.
    void writeWords(const std::string& words);
    // The next paragraph states its words again, the same or not: after a nested row, whose
    // end some readers take as the end of the words in effect.
    void restateWords() { restateWords_ = true; }

    // The target the text from here on is in (empty for none): ends the field of another.
    void link(std::string_view target);
    // Before text: opens the field of the target the text is in.
    void openLink();
    // A field holds no paragraph words nor table: ends the open one.
    void closeLink();

    // A list item's label, generated text the reader marked: into {\listtext}; outside list
    // items it is text.
    void writeLabel(std::u16string_view units);

    // The style sheet and the list table, for the header.
    std::string tables() const;

private:
    std::string& body_;
    RtfCharWriter& chars_;
    std::string words_;  // the paragraph words in effect
    bool restateWords_ = false;
    bool inListItem_ = false;
    rtf::ListWriter lists_;
    std::set<std::int32_t> headingLevels_;  // of the paragraphs written, for the style sheet
    bool quotes_ = false;                   // a paragraph named the quotation style
    bool code_ = false;                     // a paragraph named the code style
    std::string link_;                      // the target the text is in
    bool linkOpen_ = false;
    RtfCharWriter::State linkFormat_;
};

}  // namespace tagwright
