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
    bool wideSpaces = false;  // blank, but with a wide space, which the body size counts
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
    row.wideSpaces = row.wideSpaces || line.wideSpaces;
    row.held = row.held || line.held;
    row.inList = row.inList || line.inList;
    row.code = row.code || line.code;
    row.spaceAfter = line.spaceAfter;
}

// Whether kChunk units hold a CR: a loop of fixed length over a small counter, which the
// compiler turns into vector instructions at the optimisation of a normal build.
constexpr std::size_t kChunk = 16;
bool HoldsCr(const char16_t* units) {
    std::uint16_t crs = 0;
    for (std::size_t i = 0; i < kChunk; ++i) crs += units[i] == u'\r';
    return crs > 0;
}

Line LineOf(const ParagraphFormat& format, std::int32_t start, std::int32_t end, bool blank, bool plain, bool tablesTagged) {
    Line line;
    line.start = start;
    line.end = end;
    line.blank = blank;
    line.wideSpaces = blank && !plain;
    line.held = format.inList() || format.isCode() || (tablesTagged && format.inTable());
    line.inList = format.inList();
    line.inTable = format.inTable();
    line.quotes = format.quotes;
    line.code = format.isCode();
    line.spaceBefore = format.spaceBeforeTwips;
    line.spaceAfter = format.spaceAfterTwips;
    return line;
}

// The lines of the text, which is read piece by piece: a copy of a large document whole costs
// more than the rest of this pass.
std::vector<Line> LinesOf(const Editor& editor, bool tablesTagged) {
    constexpr std::int32_t kPiece = 1 << 16;
    const std::int32_t length = editor.TextLength();
    std::vector<Line> lines;
    std::optional<TableLayout> layout;  // read at the first line of a table without table tags
    std::optional<TableCell> lastRow;   // the outermost cell of the last line, in such a table
    const auto add = [&](std::int32_t start, std::int32_t end, bool blank, bool plain) {
        const ParagraphFormat format = editor.ParagraphAt(start);
        const Line line = LineOf(format, start, end, blank, plain, tablesTagged);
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
    };
    std::u16string piece;
    std::int32_t lineStart = 0;
    bool blank = true;
    bool plain = true;  // nothing but blanks and breaks
    for (std::int32_t from = 0; from < length; from += std::min(kPiece, length - from)) {
        piece.clear();
        // One unit more, to see a break that begins at the piece's last unit.
        editor.AppendText(from, static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{from} + kPiece + 1, length)), piece);
        const auto count = std::min(static_cast<std::size_t>(kPiece), piece.size());
        // A break found at the end of the piece before ends in front of this one.
        for (auto i = static_cast<std::size_t>(std::max(lineStart, from) - from); i < count; ++i) {
            // In a line that shows something, only a break matters: chunks of none are passed.
            while (!blank && i + kChunk <= count && !HoldsCr(piece.data() + i)) i += kChunk;
            if (i == count) break;
            if (piece[i] == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n') {
                const auto end = static_cast<std::int32_t>(from + i);
                add(lineStart, end, blank, plain);
                lineStart = end + 2;
                blank = plain = true;
                ++i;
            } else {
                blank = blank && ShowsNothing(piece[i]);
                plain = plain && IsBlankOrBreak(piece[i]);
            }
        }
    }
    add(lineStart, length, blank, plain);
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

bool LayOutBlankLines(Editor& editor, std::int32_t bodyPoints, bool tablesTagged) {
    if (editor.TextLength() == 0) return false;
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
    bool wideSpacesRemoved = false;
    for (std::size_t i = 0; i < count; ++i) wideSpacesRemoved = wideSpacesRemoved || (removed[i] && lines[i].wideSpaces);
    return wideSpacesRemoved;
}

}  // namespace tagwright
