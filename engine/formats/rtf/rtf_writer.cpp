// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_writer.h"

#include <iconv.h>

#include <array>
#include <charconv>

#include "model/rich_text.h"
#include "text/code_page.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

void AppendNumber(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

void AppendControl(std::string& out, std::string_view word, std::int64_t value) {
    out += word;
    AppendNumber(out, value);
}

void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// The Windows-1252 byte for a code unit of 0x80 and above, or 0 when it has none. The five
// bytes the code page leaves unassigned are not used: readers disagree on what they mean.
unsigned char Cp1252ByteFor(char16_t unit) {
    if (unit >= 0xA0 && unit <= 0xFF) {
        return static_cast<unsigned char>(unit);
    }
    if (unit < 0x152 || unit > 0x2122) {
        return 0;  // outside the span of the 0x80..0x9F mappings
    }
    for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        const char16_t mapped = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        if (mapped == unit && mapped >= 0x100) {
            return static_cast<unsigned char>(byte);
        }
    }
    return 0;
}

// The one escaping rule of the writer: printable ASCII as it stands (\ { } escaped), tab as
// \tab, code page 1252 as \'hh where the font's charset makes \'hh mean that, every other unit
// (controls, the rest of Unicode, both halves of a surrogate pair) as \uN? with N signed
// 16 bits, whose '?' the \uc1 of the header skips.
void AppendEscapedUnit(std::string& out, char16_t unit, bool ansiFont) {
    if (unit >= 0x20 && unit < 0x7F) {
        if (unit == '\\' || unit == '{' || unit == '}') {
            out += '\\';
        }
        out += static_cast<char>(unit);
        return;
    }
    if (unit == '\t') {
        out += "\\tab ";
        return;
    }
    if (ansiFont && unit >= 0x80) {
        if (const unsigned char byte = Cp1252ByteFor(unit); byte != 0) {
            AppendHexByte(out, byte);
            return;
        }
    }
    AppendControl(out, "\\u", static_cast<std::int16_t>(unit));
    out += '?';
}

// A font name in some code page, as font-table text. Every byte that means something there
// (';' ends the entry, \ { } are syntax) goes out as \'hh.
void AppendFontNameBytes(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && std::string_view(";\\{}").find(c) == std::string_view::npos) {
            out += c;
        } else {
            AppendHexByte(out, byte);
        }
    }
}

std::optional<std::string> EncodeCp1252(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        const unsigned char byte = unit < 0x80 ? static_cast<unsigned char>(unit) : Cp1252ByteFor(unit);
        if (byte == 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::optional<std::string> EncodeWithIconv(const char* codePage, const std::string& utf8) {
    const iconv_t converter = ::iconv_open(codePage, "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string bytes(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* out = bytes.data();
    std::size_t outLeft = bytes.size();
    const bool converted = ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(converter);
    if (!converted || inLeft != 0) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - outLeft);
    return bytes;
}

// Word and other readers take a font name in the code page of its \fcharset, so a name
// outside code page 1252 goes into the first of these that holds it.
struct NamedCharset {
    int charset;
    const char* codePage;
};
constexpr std::array<NamedCharset, 13> kNameCharsets = {{{128, "CP932"}, {134, "CP936"}, {129, "CP949"},
                                                        {136, "CP950"}, {204, "CP1251"}, {238, "CP1250"},
                                                        {161, "CP1253"}, {162, "CP1254"}, {177, "CP1255"},
                                                        {178, "CP1256"}, {186, "CP1257"}, {163, "CP1258"},
                                                        {222, "CP874"}}};

// \fs holds half points. A height that is not a whole number of half points is cut down to
// the half point below, which keeps its whole-point size (height / 20) unchanged.
std::int64_t HalfPoints(std::int32_t heightTwips) { return heightTwips / 10; }

}  // namespace

void RtfWriter::text(std::u16string_view units, const CharFormat& format) {
    if (units.empty()) {
        return;
    }
    if (structured_) {
        beginContent();
    }
    switchTo(format);
    if (labelPending_) {
        units = writeLabel(units, format);
    }
    for (const char16_t unit : units) {
        AppendEscapedUnit(body_, unit, currentFontIsAnsi_);
    }
    if (!units.empty() && units.back() == u'\t') {
        tabEnd_ = body_.size();
    }
}

void RtfWriter::paragraphBreak(const CharFormat& format) {
    if (structured_) {
        beginContent();
        labelPending_ = false;
    }
    switchTo(format);
    if (!rows_.empty()) {
        breakPending_ = true;  // in the cell, or the row's end: the next paragraph tells
    } else {
        body_ += "\\par\n";
    }
    paragraphStarting_ = true;
}

void RtfWriter::link(std::string_view url) {
    structured_ = true;
    if (url == link_) {
        return;
    }
    closeLink();
    link_ = url;
}

void RtfWriter::paragraphFormat(const ParagraphFormat& format) {
    structured_ = true;
    enterParagraph(format);
}

// The tab in front of the boundary is the cell's end, which \cell says; outside a table it
// stays text.
void RtfWriter::cellBoundary() {
    structured_ = true;
    if (!rows_.empty() && tabEnd_ == body_.size() && body_.ends_with("\\tab ")) {
        body_.resize(body_.size() - 5);
    }
    labelPending_ = false;
    if (!rows_.empty() && rows_.back().cellOpen) {
        closeCell();
    }
    paragraphStarting_ = true;
    inLine_ = true;
}

void RtfWriter::restoreFormat(const FormatState& state) {
    current_ = state.format;
    currentFontIsAnsi_ = state.fontIsAnsi;
}

void RtfWriter::beginContent() {
    if (paragraphStarting_ || breakPending_) {
        enterParagraph(ParagraphFormat{});
    }
    if (!link_.empty() && !linkOpen_) {
        openLink();
    }
}

std::int32_t RtfWriter::depthOf(const ParagraphFormat& format) const {
    if (!format.inTable()) {
        return 0;
    }
    const auto table = static_cast<std::size_t>(format.cell.table);
    return table < tableDepths_.size() ? std::max(tableDepths_[table], 1) : 1;
}

bool RtfWriter::continuesRow(OpenRow& row, const ParagraphFormat& format) {
    if (row.table < 0) {
        row.table = format.cell.table;  // the first paragraph of a row that began with a nested table
        row.row = format.cell.row;
        definitions_[rows_.size() - 1].beginRow(row.table);
    }
    return row.table == format.cell.table && row.row == format.cell.row;
}

void RtfWriter::enterParagraph(const ParagraphFormat& format) {
    paragraphStarting_ = false;
    // A paragraph that continues its list item is the item's next line, as readers take \line.
    if (format.list.continuesItem && !breakPending_ && body_.ends_with("\\par\n")) {
        body_.resize(body_.size() - 5);
        body_ += "\\line\n";
    }
    ++paragraphCount_;
    const auto depth = static_cast<std::size_t>(depthOf(format));
    if (depth > 0) {
        const auto table = static_cast<std::size_t>(format.cell.table);
        if (tableSpans_.size() <= table) tableSpans_.resize(table + 1);
        TableSpan& span = tableSpans_[table];
        if (span.first < 0) {
            span.first = paragraphCount_;
            // A table that begins in the line of another's row is in a cell of that row.
            if (inLine_ && !rows_.empty() && rows_.back().table != format.cell.table) span.parent = rows_.back().table;
        }
        span.last = paragraphCount_;
    }
    inLine_ = false;
    if (format.heading > 0) headingLevels_.insert(format.heading);
    std::int32_t listNumber = 0;
    if (format.inList()) {
        listNumber = lists_.itemNumber(format.list);
    } else {
        lists_.endList();
    }
    const std::string words = rtf::ParagraphWords(format, listNumber, static_cast<std::int32_t>(depth));
    if (breakPending_) {
        breakPending_ = false;
        if (depth > 0 && depth <= rows_.size() && continuesRow(rows_[depth - 1], format)) {
            // Nested rows the break ends are over without one: it follows them, in this row.
            while (rows_.size() > depth) {
                endRow(false);
                writeWords(words);  // the cell words that follow are of this depth
            }
            if (format.cell.column != rows_.back().column) {
                // The cell ends with the break, which the reader gives it when \par follows
                // \cell (and the empty cells up to the next one).
                if (rows_.back().cellOpen) closeCell();
                padCells(format.cell.column);
            }
            body_ += "\\par\n";  // the cell goes on
        } else if (depth > rows_.size()) {
            body_ += "\\par\n";  // a table nested in the cell begins
        } else {
            endRow(true);
        }
    }
    // Rows that end without a break: a nested row's text may go on in its outer cell's line;
    // an outermost row ends with \row, which reads as a break.
    while (rows_.size() > depth || (depth > 0 && rows_.size() == depth && !continuesRow(rows_.back(), format))) {
        endRow(rows_.size() == 1);
    }
    if (rows_.size() < depth) {
        closeLink();  // a field holds no table (nor paragraph words: writeWords closes it)
    }
    if (definitions_.size() < depth) definitions_.resize(depth);
    while (rows_.size() < depth) {
        OpenRow row;
        row.start = body_.size();
        if (rows_.size() + 1 == depth) {
            row.table = format.cell.table;
            row.row = format.cell.row;
            definitions_[rows_.size()].beginRow(row.table);
        }
        rows_.push_back(row);
    }
    writeWords(words);
    if (depth > 0) {
        OpenRow& row = rows_.back();
        if (row.cellOpen && format.cell.column != row.column) {
            closeCell();
        }
        if (!row.cellOpen) {
            padCells(format.cell.column);
            definitions_[depth - 1].addCell(format.cell);
            row.cellOpen = true;
            row.column = format.cell.column;
        }
    }
    if (format.inList()) {
        labelPending_ = true;
        labelUnits_ = 0;
    }
}

void RtfWriter::writeWords(const std::string& words) {
    if (words == words_) {
        return;
    }
    closeLink();
    body_ += "\\pard";
    // \pard alone leaves a heading's style on in some readers' table cells: \s0 ends it.
    if (rtf::NamesStyle(words_) && !rtf::NamesStyle(words)) body_ += "\\s0";
    body_ += words;
    body_ += ' ';
    words_ = words;
}

std::vector<std::int32_t> RtfWriter::nestedTableDepths() const {
    // A table a nested one begins in reaches at least to that one's end.
    std::vector<std::int32_t> lasts(tableSpans_.size());
    for (std::size_t table = tableSpans_.size(); table-- > 0;) {
        const TableSpan& span = tableSpans_[table];
        lasts[table] = std::max(lasts[table], span.last);
        if (span.parent >= 0 && static_cast<std::size_t>(span.parent) < table) {
            lasts[static_cast<std::size_t>(span.parent)] = std::max(lasts[static_cast<std::size_t>(span.parent)], lasts[table]);
        }
    }
    // Tables are numbered as they begin: one whose first paragraph comes after a later one's
    // began before it, in a cell that holds the later one first.
    std::vector<std::int32_t> begins(tableSpans_.size(), -1);
    std::int32_t begin = -1;
    for (std::size_t table = tableSpans_.size(); table-- > 0;) {
        const std::int32_t first = tableSpans_[table].first;
        if (first >= 0 && (begin < 0 || first < begin)) begin = first;
        begins[table] = first < 0 ? -1 : begin;
    }
    std::vector<std::int32_t> depths(tableSpans_.size(), 1);
    std::vector<std::size_t> enclosing;  // tables open around the one looked at, innermost last
    bool nested = false;
    for (std::size_t table = 0; table < tableSpans_.size(); ++table) {
        const std::int32_t first = begins[table];
        if (first < 0) continue;
        while (!enclosing.empty() && lasts[enclosing.back()] < first) enclosing.pop_back();
        depths[table] = static_cast<std::int32_t>(enclosing.size()) + 1;
        nested = nested || depths[table] > 1;
        enclosing.push_back(table);
    }
    return nested ? depths : std::vector<std::int32_t>{};
}

void RtfWriter::openLink() {
    labelPending_ = false;
    linkFormat_ = formatState();
    body_ += "{\\field{\\*\\fldinst HYPERLINK ";
    std::string_view target = link_;
    if (target.starts_with('#')) {
        body_ += "\\\\l ";  // an anchor in the document
        target.remove_prefix(1);
    }
    body_ += '"';
    for (const char16_t unit : Utf8ToUtf16(target)) {
        if (unit == u'"' || unit == u'\\') {
            AppendEscapedUnit(body_, u'\\', currentFontIsAnsi_);  // the field's own escape
        }
        AppendEscapedUnit(body_, unit, currentFontIsAnsi_);
    }
    body_ += "\"}{\\fldrslt ";
    linkOpen_ = true;
}

void RtfWriter::closeLink() {
    if (!linkOpen_) {
        return;
    }
    body_ += "}}";
    restoreFormat(linkFormat_);
    linkOpen_ = false;
}

// \cell ends a cell of an outermost table, \nestcell one of a nested table.
void RtfWriter::closeCell() {
    closeLink();
    labelPending_ = false;
    OpenRow& row = rows_.back();
    body_ += rows_.size() == 1 ? "\\cell " : "\\nestcell ";
    ++row.cellsWritten;
    row.cellOpen = false;
}

// Empty cells up to `column`: cells without text, or those a merge covers.
void RtfWriter::padCells(std::int32_t column) {
    OpenRow& row = rows_.back();
    for (; row.cellsWritten < column; ++row.cellsWritten) {
        body_ += rows_.size() == 1 ? "\\cell " : "\\nestcell ";
    }
}

void RtfWriter::endRow(bool withBreak) {
    closeLink();
    if (rows_.back().cellOpen) {
        closeCell();
    }
    rtf::RowDefinition& definition = definitions_[rows_.size() - 1];
    padCells(definition.width());
    const OpenRow& row = rows_.back();
    const std::string words = definition.finish(row.cellsWritten);
    if (rows_.size() == 1) {
        body_.insert(row.start, words + ' ');
        if (withBreak) {
            body_ += "\\row\n";
        }
    } else {
        // A nested row's definition comes at its end, its break for readers of any kind after it.
        body_ += "{\\*\\nesttableprops";
        body_ += words;
        body_ += "\\nestrow}";
        if (withBreak) {
            body_ += "{\\nonesttables\\par}\n";
        }
    }
    rows_.pop_back();
}

std::u16string_view RtfWriter::writeLabel(std::u16string_view units, const CharFormat& format) {
    constexpr std::int32_t kMaxLabelUnits = 16;
    if (labelUnits_ == 0) {
        labelStart_ = body_.size();
        labelFormat_ = formatState();
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        AppendEscapedUnit(body_, units[i], currentFontIsAnsi_);
        if (units[i] == u'\t') {
            body_.insert(labelStart_, "{\\listtext ");
            body_ += '}';
            restoreFormat(labelFormat_);
            labelPending_ = false;
            switchTo(format);
            return units.substr(i + 1);
        }
        if (++labelUnits_ >= kMaxLabelUnits) {
            labelPending_ = false;  // no label: text that goes on without a tab
            return units.substr(i + 1);
        }
    }
    return {};
}

void RtfWriter::switchTo(const CharFormat& format) {
    if (current_ == format) {
        return;
    }
    const std::size_t before = body_.size();
    const auto changed = [&](auto member) { return !current_ || (*current_).*member != format.*member; };
    const auto toggle = [&](auto member, std::string_view on, std::string_view off) {
        if (changed(member)) {
            body_ += format.*member ? on : off;
        }
    };
    // Word processors show complex-script text (Hebrew, Arabic, Thai...) with the associated
    // words after \rtlch, Latin text with the plain words after \ltrch, and East Asian text in
    // the font named after \dbch; so every script gets the format, in the order Word writes it.
    const bool fontChanged = changed(&CharFormat::family);
    const bool sizeChanged = changed(&CharFormat::heightTwips);
    const int font = fontChanged ? fontIndex(format.family) : 0;
    if (fontChanged || sizeChanged || changed(&CharFormat::bold) || changed(&CharFormat::italic)) {
        body_ += "\\rtlch";
        toggle(&CharFormat::bold, "\\ab", "\\ab0");
        toggle(&CharFormat::italic, "\\ai", "\\ai0");
        if (fontChanged) {
            AppendControl(body_, "\\af", font);
        }
        if (sizeChanged) {
            AppendControl(body_, "\\afs", HalfPoints(format.heightTwips));
        }
        body_ += "\\ltrch";
    }
    toggle(&CharFormat::bold, "\\b", "\\b0");
    toggle(&CharFormat::italic, "\\i", "\\i0");
    if (sizeChanged) {
        AppendControl(body_, "\\fs", HalfPoints(format.heightTwips));
    }
    toggle(&CharFormat::underline, "\\ul", "\\ul0");
    toggle(&CharFormat::strikeout, "\\strike", "\\strike0");
    if (changed(&CharFormat::foreground)) {
        AppendControl(body_, "\\cf", format.foreground.automatic ? 0 : colorIndex(format.foreground.rgb));
    }
    if (fontChanged) {
        AppendControl(body_, "\\hich\\af", font);
        AppendControl(body_, "\\dbch\\af", font);
        AppendControl(body_, "\\loch\\f", font);
        currentFontIsAnsi_ = fonts_[font].charset == 0;
    }
    if (body_.size() != before) {
        body_ += ' ';  // ends the last control word, so text may start with a letter or digit
    }
    current_ = format;
}

int RtfWriter::fontIndex(const std::string& family) {
    const auto [it, inserted] = fontIndexes_.try_emplace(family, static_cast<int>(fonts_.size()));
    if (!inserted) {
        return it->second;
    }
    Font font;
    const std::u16string units = Utf8ToUtf16(family);
    if (const auto bytes = EncodeCp1252(units)) {
        AppendFontNameBytes(font.nameText, *bytes);
    } else {
        CodePageDecoder decoder;
        std::u16string readBack;
        // iconv maps some characters one way only (CP932 writes U+00A5 as 0x5C, which reads
        // back as "\"): a code page serves only when its bytes read back as the name.
        const auto readsBack = [&](int charset, const std::string& bytes) {
            readBack.clear();
            decoder.decode(bytes, CodePageForCharset(charset, kCodePageWindowsLatin1), readBack);
            return readBack == units;
        };
        for (const auto& [charset, codePage] : kNameCharsets) {
            const auto encoded = EncodeWithIconv(codePage, family);
            if (encoded && readsBack(charset, *encoded)) {
                font.charset = charset;
                AppendFontNameBytes(font.nameText, *encoded);
                break;
            }
        }
    }
    if (font.nameText.empty() && !units.empty()) {
        // No single code page holds the name: Unicode escapes, for the readers that take them.
        // ASCII goes as font-name bytes, where ';' and tab must not read as syntax.
        for (const char16_t unit : units) {
            if (unit < 0x80) {
                AppendFontNameBytes(font.nameText, std::string(1, static_cast<char>(unit)));
            } else {
                AppendEscapedUnit(font.nameText, unit, false);
            }
        }
    }
    fonts_.push_back(std::move(font));
    return it->second;
}

int RtfWriter::colorIndex(std::uint32_t rgb) {
    const auto [it, inserted] = colorIndexes_.try_emplace(rgb, static_cast<int>(colors_.size()) + 1);
    if (inserted) {
        colors_.push_back(rgb);
    }
    return it->second;
}

std::string RtfWriter::finish() {
    if (structured_) {
        closeLink();
        for (; !rows_.empty(); breakPending_ = false) {
            endRow(breakPending_);
        }
    }
    if (fonts_.empty()) {
        fontIndex(defaultCharFormat().family);  // \deff0 must name a font
    }
    std::string header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        AppendControl(header, "{\\f", static_cast<std::int64_t>(i));
        AppendControl(header, "\\fnil\\fcharset", fonts_[i].charset);
        header += ' ';
        header += fonts_[i].nameText;
        header += ";}";
    }
    header += "}\n{\\colortbl;";
    for (const std::uint32_t rgb : colors_) {
        AppendControl(header, "\\red", rgb & 0xFF);
        AppendControl(header, "\\green", (rgb >> 8) & 0xFF);
        AppendControl(header, "\\blue", (rgb >> 16) & 0xFF);
        header += ';';
    }
    header += "}\n";
    header += rtf::HeadingStyleSheet(headingLevels_);
    header += lists_.tables();
    header += "\\pard\\plain ";
    body_ += "}\n";
    // The header takes the room kept in front of the body: the document is not copied.
    body_.replace(0, kHeaderRoom, header);
    return std::move(body_);
}

std::string WriteRtf(const RichText& document) {
    RtfWriter writer;
    document.writeRuns(writer);
    std::vector<std::int32_t> depths = writer.nestedTableDepths();
    if (depths.empty()) {
        return writer.finish();
    }
    RtfWriter nested(std::move(depths));
    document.writeRuns(nested);
    return nested.finish();
}

}  // namespace tagwright
