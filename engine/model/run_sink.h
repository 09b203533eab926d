// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "model/char_format.h"
#include "model/paragraph_format.h"

namespace tagwright {

// The neutral run stream between the RTF codec, plain text and both documents.
// Text handed to text() never holds CR or LF: a paragraph break is its own call, and the
// format given with it is the paragraph mark's (both positions of its CR LF carry it).
//
// Structure comes with the runs through the calls with empty bodies, so that a sink that
// keeps none of it needs nothing: link() opens the hyperlink the text from there on is in (an
// empty target closes it; a link may span paragraphs), paragraphFormat() gives the format of
// the paragraph now open (the one the next paragraphBreak ends, or the last one; a later call
// for the same paragraph wins), and cellBoundary() ends a table cell's paragraph where the
// text goes on in the same line: the cells of a table row share one line, a tab between them,
// and that tab closes the cell in front of it. rowSpanKnown() comes when a vertical merge that
// began with a cell of row span 0 ends: `cell` (table, row, column) spans cell.rowSpan rows.
class RunSink {
public:
    virtual ~RunSink() = default;
    virtual void text(std::u16string_view units, const CharFormat& format) = 0;
    virtual void paragraphBreak(const CharFormat& format) = 0;
    virtual void link(std::string_view /*url*/) {}
    virtual void paragraphFormat(const ParagraphFormat& /*format*/) {}
    virtual void cellBoundary() {}
    virtual void rowSpanKnown(const TableCell& /*cell*/) {}
};

}  // namespace tagwright
