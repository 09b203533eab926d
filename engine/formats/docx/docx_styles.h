// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/archive/zip_archive.h"
#include "formats/docx/docx_run_props.h"
#include "formats/docx/docx_spacing.h"
#include "formats/docx/docx_theme.h"
#include "formats/reading/paragraph_style_kind.h"
#include "model/paragraph_format.h"

namespace tagwright::docx {

// A list membership: w:numPr of a paragraph or a paragraph style.
struct NumberingRef {
    std::optional<int> numId;
    std::optional<int> level;
};

// word/styles.xml: the document defaults and the styles, each resolved through its basedOn
// chain (a style overrides what it is based on; the toggle rule applies between the levels,
// not inside a chain).
class StyleSheet {
public:
    void read(const ZipArchive& archive, const Theme& theme);

    const RunProps& defaults() const { return defaults_; }
    // Run properties of a style with its chain applied; empty for an unknown style.
    const RunProps& runProps(const std::string& styleId) const;
    NumberingRef numbering(const std::string& paragraphStyleId) const;
    // A paragraph style's w:jc and w:outlineLvl (from 0) through its chain; a style named
    // "heading N" without an outline level has level N - 1, as Word shows it. Its spacing is
    // the document defaults' under the chain's. The kind is that of the first style in the
    // chain whose name makes it a quotation or code ("Quote", "HTML Preformatted").
    struct ParagraphLayout {
        std::optional<Alignment> align;
        std::optional<int> outlineLevel;
        ParagraphSpacing spacing;
        ParagraphStyleKind kind = ParagraphStyleKind::Body;
    };
    const ParagraphLayout& layout(const std::string& paragraphStyleId) const;
    // A table style's run properties for a cell in the header row or first column: the
    // style's own, then its first-column and first-row formatting (w:tblStylePr), in the
    // order Word applies them.
    const RunProps& tableRunProps(const std::string& styleId, bool firstRow, bool firstColumn) const;
    const std::string& defaultParagraphStyle() const { return defaultParagraphStyle_; }
    const std::string& defaultTableStyle() const { return defaultTableStyle_; }
    // The built-in Hyperlink character style, found by its name: its id is translated.
    const std::string& hyperlinkStyle() const { return hyperlinkStyle_; }
    // Whether a character style is a link look (IsLinkStyleName) or is based on one.
    bool isLinkStyle(const std::string& styleId) const;

private:
    friend class StylesHandler;
    struct Style {
        std::string basedOn;
        RunProps runProps;
        RunProps firstRow, firstColumn;  // w:tblStylePr of a table style
        NumberingRef numbering;
        std::optional<Alignment> align;
        std::optional<int> outlineLevel;
        ParagraphStyleKind kind = ParagraphStyleKind::Body;
        bool linkLook = false;  // named as a link look
        ParagraphSpacing spacing;
    };
    const Style* find(const std::string& styleId) const;
    std::vector<const Style*> chain(const std::string& styleId) const;

    RunProps defaults_;
    ParagraphSpacing spacingDefaults_;
    std::unordered_map<std::string, Style> styles_;
    std::string defaultParagraphStyle_;
    std::string defaultTableStyle_;
    std::string hyperlinkStyle_;
    mutable std::unordered_map<std::string, RunProps> resolved_;
    mutable std::unordered_map<std::string, RunProps> resolvedTables_;
    mutable std::unordered_map<std::string, ParagraphLayout> resolvedLayouts_;
};

// w:jc of a paragraph as the alignment it shows; nullopt for a value that is none.
std::optional<Alignment> ParseAlignment(std::string_view jc);

}  // namespace tagwright::docx
