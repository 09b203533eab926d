// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_writer.h"

#include "model/rich_text.h"

namespace tagwright {
namespace {

constexpr const char* kCodeFamily = "Courier New";

}  // namespace

void RtfWriter::text(std::u16string_view units, const CharFormat& format) {
    if (units.empty()) {
        return;
    }
    if (structured_) {
        beginContent();
    }
    switchTo(format);
    if (format.role == TextRole::ListLabel) {
        structure_.writeLabel(units);
    } else if (format.role == TextRole::CellSeparator && tables_.inRow()) {
        writeAroundTabs(units);  // the tab is the cell's end, which \cell says at the boundary
    } else {
        chars_.write(units);
    }
}

void RtfWriter::writeAroundTabs(std::u16string_view units) {
    for (std::size_t tab = units.find(u'\t'); tab != std::u16string_view::npos; tab = units.find(u'\t')) {
        chars_.write(units.substr(0, tab));
        units.remove_prefix(tab + 1);
    }
    chars_.write(units);
}

void RtfWriter::paragraphBreak(const CharFormat& format) {
    if (structured_) {
        beginContent();
    }
    switchTo(format);
    if (!tables_.holdsBreak()) {
        body_ += "\\par\n";
    }
    paragraphStarting_ = true;
}

void RtfWriter::link(std::string_view url) {
    structured_ = true;
    structure_.link(url);
}

void RtfWriter::paragraphFormat(const ParagraphFormat& format) {
    structured_ = true;
    enterParagraph(format);
}

void RtfWriter::cellBoundary() {
    structured_ = true;
    tables_.endCell();
    paragraphStarting_ = true;
}

void RtfWriter::beginContent() {
    if (paragraphStarting_ || tables_.breakHeld()) {
        enterParagraph(ParagraphFormat{});
    }
    structure_.openLink();
}

// Code is shown in a monospace font, whatever family its runs have.
void RtfWriter::switchTo(const CharFormat& format) {
    if (!inCode_) {
        chars_.switchTo(format);
        return;
    }
    CharFormat monospace = format;
    monospace.family = kCodeFamily;
    chars_.switchTo(monospace);
}

void RtfWriter::enterParagraph(const ParagraphFormat& format) {
    paragraphStarting_ = false;
    inCode_ = format.isCode();
    // A paragraph that continues its list item is the item's next line, as readers take \line.
    if (format.list.continuesItem && !tables_.breakHeld() && body_.ends_with("\\par\n")) {
        body_.resize(body_.size() - 5);
        body_ += "\\line\n";
    }
    const std::string words = structure_.wordsFor(format, tables_.depthOf(format));
    tables_.enterRows(format, words);
    structure_.writeWords(words);
    tables_.enterCell(format);
}

std::string RtfWriter::finish() {
    if (structured_) {
        structure_.closeLink();
        tables_.finish();
    }
    std::string header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    header += chars_.tables();
    header += structure_.tables();
    header += "\\pard\\plain ";
    body_ += "}\n";
    // The header takes the room kept in front of the body: the document is not copied.
    body_.replace(0, kHeaderRoom, header);
    return std::move(body_);
}

std::string WriteRtf(const RichText& document) {
    RtfWriter writer(RtfTableWriter::ShapesOf(document));
    document.writeRuns(writer);
    return writer.finish();
}

}  // namespace tagwright
