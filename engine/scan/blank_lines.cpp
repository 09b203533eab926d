// SPDX-License-Identifier: MIT
#include "scan/blank_lines.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "scan/attribute_lookahead.h"
#include "scan/table_layout.h"

namespace tagwright {
namespace {

// A line of the post: one paragraph, or, in a table without table tags, a whole row (its
// outermost row, which the forum shows as one line).
struct Line {
    std::int32_t start = 0;
    std::int32_t end = 0;  // of its text, in front of its break
    bool blank = false;
    bool held = false;  // in a list, a code block, or a table that the rules tag: kept even when blank
    bool inList = false;
    bool inTable = false;
    // The quotations and the code block it is in: the forum draws each as a box of its own.
    std::vector<Quotation> quotes;
    bool code = false;
    std::int32_t spaceBefore = 0;
    std::int32_t spaceAfter = 0;
};

// Joins a line of a row that stays one line to the row's lines before it.
void JoinRow(Line& row, const Line& line) {
    row.end = line.end;
    row.blank = row.blank && line.blank;
    row.held = row.held || line.held;
    row.inList = row.inList || line.inList;
    row.code = row.code || line.code;
    row.spaceAfter = line.spaceAfter;
}

std::vector<Line> LinesOf(const Editor& editor, bool tablesTagged) {
    const std::u16string text = editor.Text();
    std::vector<Line> lines;
    std::optional<TableLayout> layout;  // read at the first line of a table without table tags
    std::optional<TableCell> lastRow;   // the outermost cell of the last line, in such a table
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(u"\r\n", start);
        const std::size_t end = found == std::u16string::npos ? text.size() : found;
        Line line;
        line.start = static_cast<std::int32_t>(start);
        line.end = static_cast<std::int32_t>(end);
        line.blank = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end),
                                 ShowsNothing);
        const ParagraphFormat format = editor.ParagraphAt(line.start);
        line.held = format.inList() || format.isCode() || (tablesTagged && format.inTable());
        line.inList = format.inList();
        line.inTable = format.inTable();
        line.quotes = format.quotes;
        line.code = format.isCode();
        line.spaceBefore = format.spaceBeforeTwips;
        line.spaceAfter = format.spaceAfterTwips;
        std::optional<TableCell> row;
        if (!tablesTagged && format.inTable()) {
            if (!layout) layout.emplace(editor);
            row = layout->outermost(format.cell);
        }
        if (row && lastRow && row->table == lastRow->table && row->row == lastRow->row) {
            JoinRow(lines.back(), line);
        } else {
            lines.push_back(line);
        }
        lastRow = row;
        if (found == std::u16string::npos) break;
        start = found + 2;
    }
    return lines;
}

// Whether the document sets `line` apart from the `next` by spacing, where an empty line may go
// between them: not inside a list or next to one (the forum's list keeps itself apart), nor
// between two lines of tables, nor where a quotation or a code block begins or ends (its box
// keeps it apart) or inside a code block.
bool SetApart(const Line& line, const Line& next, std::int32_t apart) {
    if (line.blank || next.blank || line.inList || next.inList || (line.inTable && next.inTable)) return false;
    if (line.code || next.code || line.quotes != next.quotes) return false;
    return std::max(line.spaceAfter, next.spaceBefore) >= apart;
}

// An edit of the text: [from, to) removed, or an empty line put in at `from`.
struct Edit {
    std::int32_t from;
    std::int32_t to;
    bool insertsLine;
};

}  // namespace

void LayOutBlankLines(Editor& editor, std::int32_t bodyPoints, bool tablesTagged) {
    if (editor.TextLength() == 0) return;
    const std::vector<Line> lines = LinesOf(editor, tablesTagged);
    const std::size_t count = lines.size();
    // Which lines go: in each run of empty lines, those not held, but for the first of a run
    // between two lines that show where none of the run is held (that one is the empty line).
    std::vector<bool> removed(count, false);
    for (std::size_t from = 0; from < count;) {
        if (!lines[from].blank) {
            ++from;
            continue;
        }
        std::size_t to = from;
        bool held = false;
        for (; to < count && lines[to].blank; ++to) held = held || lines[to].held;
        const bool between = from > 0 && to < count;
        for (std::size_t i = from; i < to; ++i) removed[i] = !lines[i].held && (held || !between || i > from);
        from = to;
    }
    const std::int32_t apart = std::max(bodyPoints * 10, 1);  // half the body size, in twips
    std::vector<Edit> edits;
    // The lines in front of the first that stays go with their breaks, and so do those behind
    // the last (its break stays, as a text file's last line ends); any other goes with the
    // break in front of it, joined to the line before, unless the line that stays before it is
    // a table's, a list's or a code block's: that break ends its cell, item or block, so the
    // line goes with its own.
    std::size_t first = 0;
    while (first < count && removed[first]) ++first;
    if (first > 0) edits.push_back({0, first < count ? lines[first].start : editor.TextLength(), false});
    std::size_t tail = count;
    while (tail > first && removed[tail - 1]) --tail;
    std::size_t kept = first;  // the line that stays in front of line i
    for (std::size_t i = first; i < tail; ++i) {
        if (removed[i]) {
            const bool ownBreak = lines[kept].inTable || lines[kept].inList || lines[kept].code;
            edits.push_back(ownBreak ? Edit{lines[i].start, lines[i + 1].start, false} : Edit{lines[i - 1].end, lines[i].end, false});
            continue;
        }
        kept = i;
        if (i + 1 < count && SetApart(lines[i], lines[i + 1], apart)) {
            // The empty line takes the record of the paragraph it goes behind, or in front of
            // where that one is a table's: it is in no table.
            const std::int32_t at = lines[i].inTable ? lines[i + 1].start : lines[i].end;
            edits.push_back({at, at, true});
        }
    }
    if (tail < count && tail > first) edits.push_back({lines[tail].start, editor.TextLength(), false});
    // From the end backwards, so that the positions of the edits still to come hold.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        editor.SetSelStart(edit->from);
        editor.SetSelLength(edit->to - edit->from);
        editor.InsertText(edit->insertsLine ? std::u16string_view(u"\r\n") : std::u16string_view());
    }
}

}  // namespace tagwright
