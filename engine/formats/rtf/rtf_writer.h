// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/rtf/rtf_structure_writer.h"
#include "model/run_sink.h"

namespace tagwright {

class RichText;

// Turns a run stream into standard RTF (\ansi\ansicpg1252, font and color tables, \'hh for
// code page 1252, \uN? for the rest) that ReadRtf reads back to the same text and formats.
// The body is written as runs arrive; the font and color tables, numbered in order of first
// use, are put in front of it by finish(). Equal input gives equal bytes.
// Structure comes as RichText::writeRuns gives it, a paragraph's format before its text, and is
// written as word processors read it: links as HYPERLINK fields, paragraph words after \pard,
// table rows with their definitions. A list label the text holds (up to its tab) goes into
// {\listtext}, which word processors replace by the label the list table makes and our reader
// reads as text: the label is shown once either way. A document without structure is written
// as it always was.
class RtfWriter : public RunSink {
public:
    // `tableDepths`: by table number, how deep each table is nested (1 outermost), as
    // nestedTableDepths() of a first writing found; tables not listed are outermost.
    explicit RtfWriter(std::vector<std::int32_t> tableDepths = {}) : tableDepths_(std::move(tableDepths)) {}

    void text(std::u16string_view units, const CharFormat& format) override;
    void paragraphBreak(const CharFormat& format) override;
    void link(std::string_view url) override;
    void paragraphFormat(const ParagraphFormat& format) override;
    void cellBoundary() override;

    // The whole document: header, tables and body. Call once, after the last run.
    std::string finish();

    // A table whose paragraphs all lie between two paragraphs of another is nested in its
    // cell, which a writer learns only when the other table goes on after it: the depth of
    // every table when some table is nested, for a second writing; else empty.
    std::vector<std::int32_t> nestedTableDepths() const;

private:
    // Emits the control words that change the current character format into `format`.
    void switchTo(const CharFormat& format);
    int fontIndex(const std::string& family);
    int colorIndex(std::uint32_t rgb);

    // Structure.
    struct FormatState {
        std::optional<CharFormat> format;
        bool fontIsAnsi = true;
    };
    FormatState formatState() const { return {current_, currentFontIsAnsi_}; }
    // A group closed: the character format is again what it was when the group opened.
    void restoreFormat(const FormatState& state);
    // Before a paragraph's content: its words (the default paragraph's when no format came)
    // and the link its text is in.
    void beginContent();
    void enterParagraph(const ParagraphFormat& format);
    // \pard and the paragraph words, when they differ from those in effect.
    void writeWords(const std::string& words);
    void openLink();
    void closeLink();
    void closeCell();
    void padCells(std::int32_t column);
    // Ends the open row: its last cells, its definition in front of it, \row when the row's
    // break is written (a row the document ends in without one has none).
    void endRow(bool withBreak);
    // The label at the start of a list item, up to and with its tab, into {\listtext}; returns
    // the units after it.
    std::u16string_view writeLabel(std::u16string_view units, const CharFormat& format);

    struct Font {
        int charset = 0;        // \fcharset: 0 (code page 1252), or the one the name is encoded in
        std::string nameText;   // the name as font-table text, escaped
    };

    // Room in front of the body for the header, which finish() writes there so that the
    // whole document is never copied; a larger header moves the body along.
    static constexpr std::size_t kHeaderRoom = 4096;
    std::string body_ = std::string(kHeaderRoom, ' ');
    std::optional<CharFormat> current_;  // empty until the first run: every attribute is written
    bool currentFontIsAnsi_ = true;      // \'hh in text means code page 1252 only in such a font
    std::vector<Font> fonts_;
    std::unordered_map<std::string, int> fontIndexes_;
    std::vector<std::uint32_t> colors_;  // color table entries after the automatic entry 0
    std::unordered_map<std::uint32_t, int> colorIndexes_;

    bool structured_ = false;         // a structure call came: the steps below are taken
    bool paragraphStarting_ = true;   // no format came yet for the paragraph begun
    bool breakPending_ = false;       // a break in a table row: \par, or the row's end
    std::string words_;               // the paragraph words in effect
    rtf::ListWriter lists_;
    std::set<std::int32_t> headingLevels_;  // of the paragraphs written, for the style sheet
    // A table row being written, in the row of each table it is nested in.
    struct OpenRow {
        std::int32_t table = -1;      // -1 until a paragraph of it comes (a cell that begins with a nested table)
        std::int32_t row = 0;
        std::size_t start = 0;        // where an outermost row's definition goes
        std::int32_t cellsWritten = 0;
        std::int32_t column = 0;      // the open cell's
        bool cellOpen = false;
    };
    std::int32_t depthOf(const ParagraphFormat& format) const;
    bool continuesRow(OpenRow& row, const ParagraphFormat& format);
    std::vector<OpenRow> rows_;                  // outermost first
    std::vector<rtf::RowDefinition> definitions_;  // by depth - 1
    std::vector<std::int32_t> tableDepths_;
    struct TableSpan {
        std::int32_t first = -1;   // its first and last paragraph
        std::int32_t last = -1;
        std::int32_t parent = -1;  // the table in whose row it begins, inside a line
    };
    std::vector<TableSpan> tableSpans_;  // by table
    bool inLine_ = false;                // the paragraph entered begins after a cell's tab
    std::int32_t paragraphCount_ = 0;
    std::size_t tabEnd_ = 0;          // the body's size after the last tab written
    std::string link_;                // the target the text is in
    bool linkOpen_ = false;
    FormatState linkFormat_;
    bool labelPending_ = false;
    std::size_t labelStart_ = 0;
    std::int32_t labelUnits_ = 0;
    FormatState labelFormat_;
};

std::string WriteRtf(const RichText& document);

}  // namespace tagwright
