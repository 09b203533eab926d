// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/rtf/rtf_char_writer.h"
#include "formats/rtf/rtf_structure_writer.h"
#include "formats/rtf/rtf_table_writer.h"
#include "model/run_sink.h"

namespace tagwright {

class RichText;

// Turns a run stream into standard RTF (\ansi\ansicpg1252, font and color tables, \'hh for
// code page 1252, \uN? for the rest) that ReadRtf reads back to the same text and formats.
// The body is written as runs arrive; the header, whose tables number what the body uses, is
// put in front of it by finish(). Equal input gives equal bytes.
// Structure comes as RichText::writeRuns gives it, a paragraph's format before its text, and is
// written as word processors read it: links as HYPERLINK fields, paragraph words after \pard,
// table rows with their definitions, a list item's label (text of role ListLabel) in {\listtext}
// and the tab that ends a cell (role CellSeparator) as \cell. A document without structure is
// written as it always was.
// The writer keeps the paragraph in hand; the characters, the paragraph and structure words and
// the tables are written by parts of their own.
class RtfWriter : public RunSink {
public:
    // `tables`: the document's tables as RtfTableWriter::ShapesOf() finds them; tables not
    // listed are outermost, and each row's cells share the row.
    explicit RtfWriter(RtfTableShapes tables = {}) : tables_(body_, structure_, std::move(tables)) {}

    void text(std::u16string_view units, const CharFormat& format) override;
    void paragraphBreak(const CharFormat& format) override;
    void link(std::string_view url) override;
    void paragraphFormat(const ParagraphFormat& format) override;
    void cellBoundary() override;

    // The whole document: header, tables and body. Call once, after the last run.
    std::string finish();

private:
    // Before a paragraph's content: its words (the default paragraph's when no format came)
    // and the link its text is in.
    void beginContent();
    void enterParagraph(const ParagraphFormat& format);
    void switchTo(const CharFormat& format);
    // The units of a cell separator but its tab: text that took the role by mistake stays.
    void writeAroundTabs(std::u16string_view units);

    // Room in front of the body for the header, which finish() writes there so that the
    // whole document is never copied; a larger header moves the body along.
    static constexpr std::size_t kHeaderRoom = 4096;
    std::string body_ = std::string(kHeaderRoom, ' ');
    RtfCharWriter chars_{body_};
    RtfStructureWriter structure_{body_, chars_};
    RtfTableWriter tables_;

    bool structured_ = false;        // a structure call came: the steps below are taken
    bool paragraphStarting_ = true;  // no format came yet for the paragraph begun
    bool inCode_ = false;            // the paragraph is a line of code
};

std::string WriteRtf(const RichText& document);

}  // namespace tagwright
