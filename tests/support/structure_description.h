// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "model/rich_text.h"
#include "model/run_sink.h"
#include "text/text_codec.h"

namespace tagwright::testing {

// A document's text with its structure, compact enough to write out in a test's table:
// a paragraph's record as "{center h1 L2n t0r1c2}" before it (list "L" level, "b" bullet or
// "n" number with its style 1 a A i I and "@start" when not 1, "+" for a paragraph that
// continues its item; cell "t" table "r" row "c"
// column, "+rN" and "+cN" for spans other than 1, "H" in a header row, each quotation it is in
// as "q" outermost first ("q=Anna" for one that names its author), a code paragraph as "code"
// ("code=php" with its language); with `spacing`, "sbN" and "saN" for the space before and after
// in twips), a link as "<a URL>...</a>", a paragraph
// break as "|", the end of a cell inside a line as "¦"; characters' formats are left out.
class StructureDescription : public RunSink {
public:
    explicit StructureDescription(bool spacing = false) : spacing_(spacing) {}

    void text(std::u16string_view units, const CharFormat&) override { out += Utf16ToUtf8(units); }
    void paragraphBreak(const CharFormat&) override { out += "|"; }
    void link(std::string_view url) override { out += url.empty() ? std::string("</a>") : "<a " + std::string(url) + ">"; }
    void cellBoundary() override { out += "\u00A6"; }
    void paragraphFormat(const ParagraphFormat& format) override {
        std::string parts;
        const auto add = [&parts](const std::string& part) { parts += (parts.empty() ? "" : " ") + part; };
        static constexpr const char* kAlign[] = {"left", "center", "right", "justify"};
        if (format.align != Alignment::Left) add(kAlign[static_cast<int>(format.align)]);
        if (format.heading > 0) add("h" + std::to_string(format.heading));
        if (format.inList()) {
            std::string list = "L" + std::to_string(format.list.level);
            if (format.list.kind == ListKind::Bullet) {
                list += "b";
            } else {
                static constexpr char kStyle[] = {'1', 'a', 'A', 'i', 'I'};
                list += std::string("n") + kStyle[static_cast<int>(format.list.style)];
                if (format.list.start != 1) list += "@" + std::to_string(format.list.start);
            }
            if (format.list.continuesItem) list += "+";
            add(list);
        }
        if (format.inTable()) {
            const TableCell& cell = format.cell;
            std::string where = "t" + std::to_string(cell.table) + "r" + std::to_string(cell.row) + "c" + std::to_string(cell.column);
            if (cell.rowSpan != 1) where += "+r" + std::to_string(cell.rowSpan);
            if (cell.columnSpan != 1) where += "+c" + std::to_string(cell.columnSpan);
            if (cell.headerRow) where += "H";
            add(where);
        }
        for (const Quotation& quote : format.quotes) add(quote.author.empty() ? "q" : "q=" + quote.author);
        if (format.isCode()) add(format.code.language.empty() ? "code" : "code=" + format.code.language);
        if (spacing_ && format.spaceBeforeTwips > 0) add("sb" + std::to_string(format.spaceBeforeTwips));
        if (spacing_ && format.spaceAfterTwips > 0) add("sa" + std::to_string(format.spaceAfterTwips));
        // Without `spacing`, a record that differs from the default in its spacing alone shows
        // as the paragraphs of no record do.
        ParagraphFormat unspaced = format;
        unspaced.spaceBeforeTwips = unspaced.spaceAfterTwips = 0;
        if (parts.empty() && !spacing_ && unspaced == ParagraphFormat{} && !(format == ParagraphFormat{})) return;
        out += "{" + parts + "}";
    }

    std::string out;

private:
    bool spacing_;
};

inline std::string DescribeStructure(const RichText& document, bool spacing = false) {
    StructureDescription description(spacing);
    document.writeRuns(description);
    return description.out;
}

}  // namespace tagwright::testing
