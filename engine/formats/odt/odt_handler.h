// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "formats/odt/odt_held_paragraph.h"
#include "formats/odt/odt_styles.h"
#include "formats/reading/script_run_splitter.h"
#include "formats/xml/xml_events.h"

namespace tagwright::odt {

// styles.xml and content.xml of a package, or a flat ODT document, into runs: the styles as
// they come, then the body's paragraphs, headings, spans, links, fields' shown text, tables
// and list labels, with hidden-text and hidden-paragraph fields as LibreOffice shows them.
// Tracked changes show the final text (the deleted regions are kept apart from the body, in
// text:tracked-changes); notes, annotations, drawings, frames and the master pages' headers
// and footers are skipped.
class OdtHandler : public XmlHandler {
public:
    explicit OdtHandler(ScriptRunSplitter& runs) : runs_(runs), structure_(runs.structure()) {}

    void startElement(const XmlName& name, const XmlAttributes& attributes) override;
    void endElement(const XmlName& name) override;
    void characters(std::string_view text) override;

private:
    struct List {
        std::string style;
        bool itemLabelPending = false;
        bool itemHasParagraph = false;  // the item's later paragraphs continue it
    };
    void startStyleElement(const XmlName& name, const XmlAttributes& attributes);
    void startBodyElement(const XmlName& name, const XmlAttributes& attributes);
    void startParagraph(const XmlName& name, const XmlAttributes& attributes);
    void startTableElement(std::string_view local, const XmlAttributes& attributes);
    ParagraphFormat paragraphStructure(const XmlName& name, const XmlAttributes& attributes) const;
    void showListLabel();
    void pushStyle(std::string_view family, const XmlAttributes& attributes);
    void startTrackedChange(const XmlName& name, const XmlAttributes& attributes);
    void emit(std::u16string_view units);
    void spaces(std::size_t count);

    ScriptRunSplitter& runs_;
    StructureEmitter& structure_;
    Styles styles_;
    int skipDepth_ = 0;
    TextProps* textProps_ = nullptr;   // the style being read
    ListLevel* listLevel_ = nullptr;   // the list level being read
    Styles::ListStyle* listStyle_ = nullptr;
    std::string paragraphStyle_;       // the paragraph style being read
    bool inBody_ = false;

    int paragraphDepth_ = 0;
    HeldParagraph held_;            // the paragraph open, up to its end
    bool paragraphHidden_ = false;  // by a hidden-paragraph field in it
    std::vector<ScriptFormats> formats_;  // paragraph, then spans and links open in it
    struct OpenTable {
        int index = 0;
        int row = -1;
        int column = 0;      // where the cell being read begins
        int nextColumn = 0;  // where the next cell of the row begins
        int rowSpan = 1;
        int columnSpan = 1;
        Color cellBackground;  // of the cell being read
    };
    std::vector<OpenTable> tables_;  // tables open, innermost last
    int tableCount_ = 0;
    std::vector<List> lists_;
    std::array<int, Styles::kListLevels> counters_{};
    std::string lastListStyle_;
    std::int32_t listCount_ = 0;  // outermost lists so far
    bool ignoreSpace_ = true;  // white space collapses, and none is kept at a paragraph's start
    // Tracked deletions: the regions that are deletions, the region being read, and those of
    // them open in the body (text:change-start to text:change-end), whose text is left out.
    std::unordered_set<std::string> deletions_;
    std::string changedRegion_;
    int trackedDepth_ = 0;
    std::unordered_set<std::string> openDeletions_;
    std::u16string units_;
};

}  // namespace tagwright::odt
