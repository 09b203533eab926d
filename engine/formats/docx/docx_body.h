// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "formats/docx/docx_format.h"
#include "formats/docx/docx_numbering.h"
#include "formats/docx/docx_relationships.h"
#include "formats/docx/docx_run_props_scope.h"
#include "formats/docx/docx_styles.h"
#include "formats/docx/docx_theme.h"
#include "formats/reading/script_run_splitter.h"
#include "formats/reading/vertical_merges.h"
#include "formats/xml/xml_events.h"

namespace tagwright::docx {

// word/document.xml into runs: the body's paragraphs, runs, fields' results, hyperlinks,
// tables and list labels, with tracked changes as accepted (w:ins read, w:del not) and
// mc:AlternateContent read as Word reads it. Notes, comments, drawings and text boxes are
// not part of the body's text and are skipped.
class BodyHandler : public XmlHandler {
public:
    BodyHandler(const StyleSheet& styles, const Theme& theme, Numbering& numbering, const Relationships& relationships,
                ScriptRunSplitter& runs);
    void setParser(const XmlParser& parser) { parser_ = &parser; }

    void startElement(const XmlName& name, const XmlAttributes& attributes) override;
    void endElement(const XmlName& name) override;
    void characters(std::string_view text) override;

private:
    void startWordElement(std::string_view local, const XmlAttributes& attributes);
    void startCompatibility(std::string_view local, const XmlAttributes& attributes);
    bool understands(std::string_view requiredPrefixes) const;
    void skip() { skipDepth_ = 1; }
    bool fieldsShowText() const;
    bool inTableOfContents() const;
    void emit(std::u16string_view units);
    const ScriptFormats& runFormat();
    ScriptFormats paragraphFormat(const RunProps& props) const;
    void beginContent();
    void showListLabel();
    NumberingRef listReference() const;
    ParagraphFormat paragraphStructure();
    const RunProps& tableProps() const;
    AreaShading areaShading() const;
    const std::string& paragraphStyle() const;

    const StyleSheet& styles_;
    const Theme& theme_;
    Numbering& numbering_;
    const Relationships& relationships_;
    ScriptRunSplitter& runs_;
    StructureEmitter& structure_;
    const XmlParser* parser_ = nullptr;
    RunPropsScope scope_;

    int skipDepth_ = 0;
    int paragraphDepth_ = 0;
    bool inParagraphProps_ = false;
    bool inCellProps_ = false;  // a w:tcPr is open
    bool inText_ = false;
    bool contentBegun_ = true;  // the paragraph's structure and list label are given
    std::string paragraphStyle_;
    RunProps markProps_;
    NumberingRef numbering_ref_;
    std::optional<Alignment> paragraphAlign_;  // the paragraph's own w:jc
    std::optional<int> paragraphOutline_;      // the paragraph's own w:outlineLvl
    std::optional<Color> paragraphShading_;    // the paragraph's own w:shd
    RunProps runProps_;
    bool runFormatValid_ = false;
    ScriptFormats runFormat_;
    struct Field {
        std::string instruction;  // w:instrText, up to the result
        bool inResult = false;
        bool link = false;  // a HYPERLINK field whose result is open
    };
    std::vector<Field> fields_;  // complex fields open, innermost last
    bool inInstruction_ = false;
    struct Table {
        std::string style;
        bool headerRowStyled = false;    // w:tblLook: first row formatting applies
        bool firstColumnStyled = false;  // w:tblLook: first column formatting applies
        int row = -1;
        int cell = -1;
        int index = 0;          // tables counted in document order
        int column = 0;         // the grid column the cell begins at
        int nextColumn = 0;     // where the next cell of the row begins
        int columnSpan = 1;     // w:gridSpan
        int rowSpan = 1;        // 0 for w:vMerge="restart": merged with cells below
        bool continuesMerge = false;  // w:vMerge continues the merge of the cell above
        std::optional<Color> cellShading;  // w:tcPr/w:shd of the cell open
        VerticalMerges merges;
    };
    std::vector<Table> tables_;  // tables open, innermost last
    // Gives the row spans of the table's merges that ended.
    void reportRowSpans(Table& table);
    int tableCount_ = 0;
    std::vector<bool> alternateChosen_;      // mc:AlternateContent open: a choice was taken
    std::u16string units_;
};

}  // namespace tagwright::docx
