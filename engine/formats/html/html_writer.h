// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/html/html_block_tree.h"
#include "model/run_sink.h"

namespace tagwright {

class RichText;

// Turns a run stream into one self-contained HTML5 document in UTF-8 that a browser shows as
// the document looks: no script, nothing loaded from elsewhere, the layout in one style block
// and each run's format in its own span. Paragraphs are <p>, headings <h1> to <h6>, list
// paragraphs the items of nested <ul> and <ol>, table cells the cells of nested tables with
// their spans, a header row's cells <th> (the header rows at a table's top its <thead>),
// quotations <blockquote> (the author in data-author), code blocks <pre>; links become <a href>
// only where IsSafeLinkTarget allows. Text a reader generated (a list item's label, a cell's
// closing tab) is left to the browser to draw. Equal input gives equal bytes.
class HtmlWriter : public RunSink {
public:
    void text(std::u16string_view units, const CharFormat& format) override;
    void paragraphBreak(const CharFormat& format) override;
    void link(std::string_view url) override;
    void paragraphFormat(const ParagraphFormat& format) override;
    void cellBoundary() override;

    // The whole document. Call once, after the last run.
    std::string finish();
    // In place of finish(): only what goes inside <body>, for a page that has a head of its
    // own and takes HtmlStyleSheet() into its style.
    std::string finishBody();

private:
    void endParagraph(bool atCellBoundary);
    void endLastParagraph();
    void writeBody();
    void writeBlock(const HtmlBlock& block, bool inBody);
    void writeChildren(const HtmlBlock& block, std::size_t from, bool inBody);
    void writeParagraph(const HtmlBlock& block, bool inBody);
    void writeContent(const HtmlParagraph& paragraph);
    void writeList(const HtmlBlock& list, bool inBody);
    void writeItem(const HtmlBlock& item);
    void writeTable(const HtmlBlock& table, bool inBody);
    void enclose(const ParagraphFormat& format);
    void writeRow(const HtmlBlock& row, std::vector<std::int32_t>& coveredThrough);

    std::vector<HtmlParagraph> paragraphs_;
    HtmlParagraph open_;
    bool openHasFormat_ = false;
    bool cellEndMarked_ = false;  // the open paragraph's cell tab came as a CellSeparator
    std::int32_t listLevel_ = 0;  // of the list being written; 0 outside lists
    std::string link_;
    std::string out_;
    std::vector<Quotation> quotes_;  // the <blockquote>s open, outermost first
    CodeBlock code_;                 // the <pre> open, if any
};

// The rules of the page's style block, which the body's elements are written for (a page
// without quotations or code leaves out those for them).
std::string_view HtmlStyleSheet();

std::string WriteHtml(const RichText& document);

}  // namespace tagwright
