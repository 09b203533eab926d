// SPDX-License-Identifier: MIT
#include "formats/docx/docx_body.h"

#include <algorithm>

#include "formats/docx/docx_format.h"
#include "formats/docx/docx_namespaces.h"
#include "formats/reading/field_instruction.h"
#include "text/text_codec.h"

namespace tagwright::docx {
namespace {

// Elements whose whole content is not body text.
constexpr std::string_view kSkipped[] = {
    "del", "moveFrom", "delText", "delInstrText", "drawing", "pict", "object", "txbxContent",
    "rt", "fldData", "sdtPr", "sdtEndPr", "pPrChange", "sectPr", "tblPrChange", "trPrChange", "tcPrChange", "tblGridChange",
};

// Enough for a HYPERLINK field's URL.
constexpr std::size_t kInstructionKept = 4096;

// Wider spans and skips than any table has; they keep a hostile one from overflowing the sums.
constexpr int kMaxGridSkip = 1 << 16;
constexpr int kMaxGridColumn = 1 << 24;

// An on/off property: on when present without a value.
bool IsOn(const XmlAttributes& attributes) {
    const auto value = attributes.get(W, "val");
    return !value || (*value != "0" && *value != "false" && *value != "off");
}

}  // namespace

BodyHandler::BodyHandler(const StyleSheet& styles, const Theme& theme, Numbering& numbering,
                         const Relationships& relationships, ScriptRunSplitter& runs)
    : styles_(styles), theme_(theme), numbering_(numbering), relationships_(relationships), runs_(runs),
      structure_(runs.structure()) {}

void BodyHandler::startElement(const XmlName& name, const XmlAttributes& attributes) {
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    if (scope_.start(name, attributes, theme_)) return;
    if (name.ns == W) {
        startWordElement(name.local, attributes);
    } else if (name.ns == MC) {
        startCompatibility(name.local, attributes);
    }
}

void BodyHandler::startWordElement(std::string_view local, const XmlAttributes& attributes) {
    if (!contentBegun_ && !inParagraphProps_ && local != "pPr") beginContent();
    if (local == "r") {
        runProps_ = RunProps{};
        runFormatValid_ = false;
    } else if (local == "rPr") {
        if (inParagraphProps_) {
            scope_.begin(markProps_);
        } else {
            runFormatValid_ = false;
            scope_.begin(runProps_);
        }
    } else if (local == "t") {
        inText_ = paragraphDepth_ > 0 && fieldsShowText();
    } else if (local == "tab" || local == "ptab") {
        if (!inParagraphProps_) emit(u"\t");
    } else if (local == "br" || local == "cr") {
        if (paragraphDepth_ > 0 && fieldsShowText()) structure_.lineBreak(runFormat().formatFor(ScriptClass::Latin));
    } else if (local == "sym") {
        const int value = attributes.getInt(W, "char", 16).value_or(0);
        if (value > 0 && value < 0xFFFF && value != '\r' && value != '\n') {
            const char16_t unit = static_cast<char16_t>(value);
            emit(std::u16string_view(&unit, 1));
        }
    } else if (local == "noBreakHyphen") {
        emit(u"\u2011");
    } else if (local == "softHyphen") {
        emit(u"\u00AD");
    } else if (local == "fldChar") {
        const auto type = attributes.get(W, "fldCharType").value_or("");
        if (type == "begin") {
            fields_.emplace_back();
        } else if (type == "separate" && !fields_.empty() && !fields_.back().inResult) {
            Field& field = fields_.back();
            field.inResult = true;
            std::string target = HyperlinkTarget(field.instruction);
            field.link = !target.empty();
            if (field.link) structure_.openLink(std::move(target));
        } else if (type == "end" && !fields_.empty()) {
            if (fields_.back().link) structure_.closeLink();
            fields_.pop_back();
        }
    } else if (local == "hyperlink") {
        std::string target(relationships_.target(attributes.get(R, "id").value_or("")));
        if (const auto anchor = attributes.get(W, "anchor"); anchor && !anchor->empty()) target += "#" + std::string(*anchor);
        structure_.openLink(std::move(target));
    } else if (local == "fldSimple") {
        structure_.openLink(HyperlinkTarget(attributes.get(W, "instr").value_or("")));
    } else if (local == "instrText") {
        inInstruction_ = !fields_.empty() && !fields_.back().inResult;
        if (!inInstruction_) skip();
    } else if (local == "p") {
        ++paragraphDepth_;
        paragraphStyle_.clear();
        markProps_ = RunProps{};
        numbering_ref_ = NumberingRef{};
        paragraphAlign_.reset();
        paragraphOutline_.reset();
        paragraphShading_.reset();
        paragraphSpacing_ = ParagraphSpacing{};
        contentBegun_ = false;
        structure_.paragraphStart();
    } else if (local == "pPr") {
        inParagraphProps_ = true;
    } else if (inParagraphProps_ && local == "pStyle") {
        paragraphStyle_ = std::string(attributes.get(W, "val").value_or(""));
    } else if (inParagraphProps_ && local == "numId") {
        numbering_ref_.numId = attributes.getInt(W, "val");
    } else if (inParagraphProps_ && local == "ilvl") {
        numbering_ref_.level = attributes.getInt(W, "val");
    } else if (inParagraphProps_ && local == "jc") {
        paragraphAlign_ = ParseAlignment(attributes.get(W, "val").value_or(""));
    } else if (inParagraphProps_ && local == "outlineLvl") {
        paragraphOutline_ = attributes.getInt(W, "val");
    } else if (inParagraphProps_ && local == "shd") {
        paragraphShading_ = ReadShading(attributes);
    } else if (local == "tcPr") {
        inCellProps_ = true;
    } else if (inCellProps_ && local == "shd" && !tables_.empty()) {
        tables_.back().cellShading = ReadShading(attributes);
    } else if (inParagraphProps_ && (local == "spacing" || local == "contextualSpacing")) {
        ReadSpacingElement(local, attributes, paragraphSpacing_);
    } else if (local == "tbl") {
        tables_.emplace_back();
        tables_.back().style = styles_.defaultTableStyle();
        tables_.back().index = tableCount_++;
    } else if (local == "tblStyle" && !tables_.empty()) {
        tables_.back().style = std::string(attributes.get(W, "val").value_or(""));
    } else if (local == "tblLook" && !tables_.empty()) {
        // Newer writers give flags, older ones a hexadecimal mask (0x20 first row, 0x80 first column).
        const int mask = attributes.getInt(W, "val", 16).value_or(0);
        const auto flag = [&](std::string_view name, int bit) {
            const auto value = attributes.get(W, name);
            return value ? IsOnValue(*value) : (mask & bit) != 0;
        };
        tables_.back().headerRowStyled = flag("firstRow", 0x20);
        tables_.back().firstColumnStyled = flag("firstColumn", 0x80);
    } else if (local == "gridCol" && !tables_.empty()) {
        tables_.back().grid.add(attributes.getInt(W, "w"));
    } else if (local == "tr" && !tables_.empty()) {
        Table& table = tables_.back();
        ++table.row;
        table.cell = -1;
        table.nextGridColumn = 0;
        table.nextColumn = 0;
        table.headerRow = false;
    } else if (local == "gridBefore" && !tables_.empty()) {
        tables_.back().nextGridColumn = std::clamp(attributes.getInt(W, "val").value_or(0), 0, kMaxGridSkip);
    } else if (local == "tblHeader" && !tables_.empty()) {
        // Word repeats the rows at the table's top only: a header row below a body row is none.
        tables_.back().headerRow = tables_.back().headerRowsGoOn && IsOn(attributes);
    } else if (local == "tc") {
        if (!tables_.empty()) {
            Table& table = tables_.back();
            ++table.cell;
            table.gridColumn = table.nextGridColumn;
            table.column = std::max(table.grid.shown(table.gridColumn), table.nextColumn);
            table.columnSpan = 1;
            table.rowSpan = 1;
            table.continuesMerge = false;
            table.cellShading.reset();
        }
        structure_.cellStart();
    } else if (local == "gridSpan" && !tables_.empty()) {
        tables_.back().columnSpan = std::clamp(attributes.getInt(W, "val").value_or(1), 1, kMaxGridSkip);
    } else if (local == "vMerge" && !tables_.empty()) {
        if (attributes.get(W, "val") == "restart") {
            tables_.back().rowSpan = 0;
        } else {
            tables_.back().continuesMerge = true;  // no value means "continue"
        }
    } else if (std::find(std::begin(kSkipped), std::end(kSkipped), local) != std::end(kSkipped)) {
        skip();
    }
}

void BodyHandler::startCompatibility(std::string_view local, const XmlAttributes& attributes) {
    if (local == "AlternateContent") {
        alternateChosen_.push_back(false);
    } else if (local == "Choice" && !alternateChosen_.empty()) {
        if (!alternateChosen_.back() && understands(attributes.get(kOtherNamespace, "Requires").value_or(""))) {
            alternateChosen_.back() = true;
        } else {
            skip();
        }
    } else if (local == "Fallback" && !alternateChosen_.empty() && alternateChosen_.back()) {
        skip();
    }
}

// A choice is taken when every namespace it requires is one this reader reads.
bool BodyHandler::understands(std::string_view requiredPrefixes) const {
    if (parser_ == nullptr) return false;
    while (!requiredPrefixes.empty()) {
        const std::size_t space = requiredPrefixes.find(' ');
        const std::string_view prefix = requiredPrefixes.substr(0, space);
        if (!prefix.empty() && parser_->namespaceOfPrefix(prefix) != W) return false;
        if (space == std::string_view::npos) break;
        requiredPrefixes.remove_prefix(space + 1);
    }
    return true;
}

void BodyHandler::endElement(const XmlName& name) {
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    if (scope_.end()) return;
    if (name.ns == MC) {
        if (name.local == "AlternateContent" && !alternateChosen_.empty()) alternateChosen_.pop_back();
        return;
    }
    if (name.ns != W) return;
    const std::string_view local = name.local;
    if (local == "t") {
        inText_ = false;
    } else if (local == "instrText") {
        inInstruction_ = false;
    } else if (local == "pPr") {
        inParagraphProps_ = false;
    } else if (local == "tcPr") {
        inCellProps_ = false;
    } else if (local == "p") {
        if (!contentBegun_) beginContent();
        if (paragraphDepth_ > 0) --paragraphDepth_;
        // A deleted paragraph mark joins the paragraph to the next, as accepting the change does.
        if (!markProps_.deleted) structure_.paragraphEnd(paragraphFormat(markProps_).formatFor(ScriptClass::Latin));
    } else if (local == "tc") {
        structure_.cellEnd();
        if (!tables_.empty()) {
            Table& table = tables_.back();
            table.nextGridColumn = std::min(table.gridColumn + table.columnSpan, kMaxGridColumn);
            table.nextColumn = table.column + table.shownSpan();
            table.merges.cell(table.index, table.row, table.column, table.rowSpan == 0, table.continuesMerge);
            reportRowSpans(table);
        }
    } else if (local == "hyperlink" || local == "fldSimple") {
        structure_.closeLink();
    } else if (local == "tr") {
        structure_.rowEnd();
        if (!tables_.empty()) {
            if (!tables_.back().headerRow) tables_.back().headerRowsGoOn = false;
            tables_.back().merges.endRow();
            reportRowSpans(tables_.back());
        }
    } else if (local == "tbl") {
        if (!tables_.empty()) {
            tables_.back().merges.endTable();
            reportRowSpans(tables_.back());
            tables_.pop_back();
        }
    }
}

void BodyHandler::characters(std::string_view text) {
    if (skipDepth_ > 0) return;
    // Only the field's name is looked at; the limit keeps a huge instruction from piling up.
    if (inInstruction_ && fields_.back().instruction.size() < kInstructionKept) fields_.back().instruction += text;
    if (!inText_) return;
    units_ = Utf8ToUtf16(text);
    std::replace_if(units_.begin(), units_.end(), [](char16_t u) { return u == u'\r' || u == u'\n'; }, u' ');
    emit(units_);
}

bool BodyHandler::fieldsShowText() const {
    return std::all_of(fields_.begin(), fields_.end(), [](const Field& field) { return field.inResult; });
}

bool BodyHandler::inTableOfContents() const {
    return std::any_of(fields_.begin(), fields_.end(), [](const Field& field) {
        const std::string& code = field.instruction;
        const std::size_t start = code.find_first_not_of(' ');
        if (start == std::string::npos || code.compare(start, 3, "TOC") != 0) return false;
        return start + 3 == code.size() || code[start + 3] == ' ' || code[start + 3] == '\\';
    });
}

void BodyHandler::emit(std::u16string_view units) {
    if (paragraphDepth_ == 0 || !fieldsShowText()) return;
    runs_.text(units, runFormat());
}

const ScriptFormats& BodyHandler::runFormat() {
    if (!runFormatValid_) {
        // The \h switch of a table of contents puts the Hyperlink style on its entries, and Word
        // shows them in the entry's paragraph style all the same.
        if (!runProps_.characterStyle.empty() && runProps_.characterStyle == styles_.hyperlinkStyle() &&
            inTableOfContents()) {
            RunProps shown = runProps_;
            shown.characterStyle.clear();
            runFormat_ = ResolveFormat(styles_, tableProps(), paragraphStyle(), shown, areaShading());
        } else {
            runFormat_ = ResolveFormat(styles_, tableProps(), paragraphStyle(), runProps_, areaShading());
        }
        runFormatValid_ = true;
    }
    return runFormat_;
}

ScriptFormats BodyHandler::paragraphFormat(const RunProps& props) const {
    return ResolveFormat(styles_, tableProps(), paragraphStyle(), props, areaShading());
}

AreaShading BodyHandler::areaShading() const {
    return {paragraphShading_, tables_.empty() ? std::nullopt : tables_.back().cellShading};
}

const RunProps& BodyHandler::tableProps() const {
    static const RunProps kNone;
    if (tables_.empty()) return kNone;
    const Table& table = tables_.back();
    return styles_.tableRunProps(table.style, table.row == 0 && table.headerRowStyled,
                                 table.cell == 0 && table.firstColumnStyled);
}

const std::string& BodyHandler::paragraphStyle() const {
    return paragraphStyle_.empty() ? styles_.defaultParagraphStyle() : paragraphStyle_;
}

// Once the paragraph's properties are read, before its first content: its structure, then
// its list label.
void BodyHandler::beginContent() {
    contentBegun_ = true;
    structure_.paragraphFormat(paragraphStructure());
    showListLabel();
}

// The label goes before the paragraph's first text, in the format of the paragraph mark with
// the list level's own run properties over it.
void BodyHandler::showListLabel() {
    // A paragraph whose mark is deleted joins the next one: no item of its own, no number.
    if (markProps_.deleted) return;
    const NumberingRef ref = listReference();
    if (!ref.numId || *ref.numId == 0) return;
    const auto label = numbering_.next(*ref.numId, ref.level.value_or(0));
    if (!label) return;
    RunProps props = markProps_;
    props.overlay(*label->runProps);
    ScriptFormats formats = paragraphFormat(props);
    formats.role = TextRole::ListLabel;
    runs_.text(label->text, formats);
}

// The paragraph's own w:numPr, else its style's.
NumberingRef BodyHandler::listReference() const {
    NumberingRef ref = numbering_ref_;
    if (!ref.numId) {
        const NumberingRef fromStyle = styles_.numbering(paragraphStyle());
        ref.numId = fromStyle.numId;
        if (!ref.level) ref.level = fromStyle.level;
    }
    return ref;
}

void BodyHandler::reportRowSpans(Table& table) {
    for (const TableCell& cell : table.merges.takeEnded()) structure_.rowSpanKnown(cell);
}

ParagraphFormat BodyHandler::paragraphStructure() {
    ParagraphFormat format;
    const StyleSheet::ParagraphLayout& styled = styles_.layout(paragraphStyle());
    if (const auto align = paragraphAlign_ ? paragraphAlign_ : styled.align) format.align = *align;
    const NumberingRef ref = listReference();
    if (ref.numId && *ref.numId != 0) {
        if (const auto membership = numbering_.membership(*ref.numId, ref.level.value_or(0))) format.list = *membership;
    }
    const std::optional<int> outline = paragraphOutline_ ? paragraphOutline_ : styled.outlineLevel;
    if (outline && *outline >= 0 && *outline < 9) format.heading = *outline + 1;
    ParagraphSpacing spacing = styled.spacing;
    spacing.overlay(paragraphSpacing_);
    // Word leaves out the space between two paragraphs of one style that asks for it.
    const bool joined = spacing.contextual == Toggle::On && paragraphStyle() == previousParagraphStyle_;
    format.spaceBeforeTwips = joined ? 0 : spacing.beforeTwips();
    format.spaceAfterTwips = spacing.afterTwips();
    previousParagraphStyle_ = paragraphStyle();
    ApplyParagraphStyleKind(styled.kind, format);
    if (!tables_.empty()) {
        const Table& table = tables_.back();
        format.cell = TableCell{table.index, table.row, table.column, table.rowSpan, table.shownSpan(), table.headerRow};
    }
    return format;
}

// A cell shows at least one column, however narrow the grid columns it spans.
int BodyHandler::Table::shownSpan() const {
    return std::max(grid.shown(gridColumn + columnSpan), column + 1) - column;
}


}  // namespace tagwright::docx
