// SPDX-License-Identifier: MIT
#include "formats/docx/docx_styles.h"

#include <algorithm>
#include <vector>

#include "formats/docx/docx_namespaces.h"
#include "formats/docx/docx_run_props_scope.h"
#include "formats/reading/link_style.h"
#include "formats/reading/xml_part.h"

namespace tagwright::docx {
namespace {

// basedOn chains longer than this are cut: real style sheets nest a handful of levels, and a
// cycle must end.
constexpr int kMaxChain = 64;

// "heading 1" to "heading 9" in any case: the outline level from 0; nullopt for other names.
std::optional<int> HeadingNameLevel(std::string_view name) {
    constexpr std::string_view kPrefix = "heading ";
    if (name.size() != kPrefix.size() + 1 || name[name.size() - 1] < '1' || name[name.size() - 1] > '9') return std::nullopt;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        if ((name[i] | 0x20) != kPrefix[i]) return std::nullopt;
    }
    return name[name.size() - 1] - '1';
}

}  // namespace

class StylesHandler : public XmlHandler {
public:
    StylesHandler(StyleSheet& sheet, const Theme& theme) : sheet_(sheet), theme_(theme) {}

    void startElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (conditionalProps_ != nullptr) ++conditionalDepth_;
        if (scope_.start(name, attributes, theme_)) return;
        if (conditional_ > 0) {
            ++conditional_;
            return;
        }
        if (name.ns != W) return;
        const std::string_view local = name.local;
        if (local == "style") {
            const std::string id(attributes.get(W, "styleId").value_or(""));
            styleId_ = id;
            style_ = &sheet_.styles_[id];
            *style_ = {};
            const auto isDefault = attributes.get(W, "default");
            if (isDefault && IsOnValue(*isDefault)) {
                const auto type = attributes.get(W, "type").value_or("");
                if (type == "paragraph") sheet_.defaultParagraphStyle_ = id;
                if (type == "table") sheet_.defaultTableStyle_ = id;
            }
        } else if (local == "rPrDefault") {
            inDefaults_ = true;
        } else if (local == "pPrDefault") {
            inParagraphDefaults_ = true;
        } else if (inParagraphDefaults_ && (local == "spacing" || local == "contextualSpacing")) {
            ReadSpacingElement(local, attributes, sheet_.spacingDefaults_);
        } else if (local == "rPr" && (inDefaults_ || style_ != nullptr)) {
            scope_.begin(inDefaults_ ? sheet_.defaults_ : conditionalProps_ ? *conditionalProps_ : style_->runProps);
        } else if (local == "tblStylePr" && style_ != nullptr) {
            // Of the conditional table formatting, the header row and first column are read.
            const auto type = attributes.get(W, "type").value_or("");
            if (type == "firstRow" || type == "firstCol") {
                conditionalProps_ = type == "firstRow" ? &style_->firstRow : &style_->firstColumn;
                conditionalDepth_ = 0;
            } else {
                conditional_ = 1;
            }
        } else if (style_ != nullptr && local == "name") {
            const std::string_view styleName = attributes.get(W, "val").value_or("");
            if (styleName == "Hyperlink") sheet_.hyperlinkStyle_ = styleId_;
            style_->linkLook = IsLinkStyleName(styleName);
            if (!style_->outlineLevel) style_->outlineLevel = HeadingNameLevel(styleName);
            style_->kind = ParagraphStyleKindNamed(styleName);
        } else if (style_ != nullptr && local == "pPr" && conditionalProps_ == nullptr) {
            inParagraphProps_ = true;
        } else if (inParagraphProps_ && local == "jc") {
            style_->align = ParseAlignment(attributes.get(W, "val").value_or(""));
        } else if (inParagraphProps_ && local == "outlineLvl") {
            style_->outlineLevel = attributes.getInt(W, "val");
        } else if (inParagraphProps_ && local == "shd") {
            style_->runProps.paragraphShading = ReadShading(attributes);
        } else if (inParagraphProps_ && (local == "spacing" || local == "contextualSpacing")) {
            ReadSpacingElement(local, attributes, style_->spacing);
        } else if (style_ != nullptr && local == "basedOn") {
            style_->basedOn = std::string(attributes.get(W, "val").value_or(""));
        } else if (style_ != nullptr && local == "numId") {
            style_->numbering.numId = attributes.getInt(W, "val");
        } else if (style_ != nullptr && local == "ilvl") {
            style_->numbering.level = attributes.getInt(W, "val");
        }
    }

    void endElement(const XmlName& name) override {
        if (conditionalProps_ != nullptr && conditionalDepth_-- == 0) {
            conditionalProps_ = nullptr;  // the w:tblStylePr itself ends
            return;
        }
        if (scope_.end()) return;
        if (conditional_ > 0) {
            --conditional_;
            return;
        }
        if (name.is(W, "style")) style_ = nullptr;
        if (name.is(W, "pPr")) inParagraphProps_ = false;
        if (name.is(W, "rPrDefault")) inDefaults_ = false;
        if (name.is(W, "pPrDefault")) inParagraphDefaults_ = false;
    }

    void characters(std::string_view) override {}

private:
    StyleSheet& sheet_;
    const Theme& theme_;
    RunPropsScope scope_;
    StyleSheet::Style* style_ = nullptr;
    std::string styleId_;  // of style_
    bool inDefaults_ = false;
    bool inParagraphProps_ = false;  // a paragraph style's own w:pPr
    bool inParagraphDefaults_ = false;
    int conditional_ = 0;
    RunProps* conditionalProps_ = nullptr;  // the w:tblStylePr being read
    int conditionalDepth_ = 0;
};

void StyleSheet::read(const ZipArchive& archive, const Theme& theme) {
    StylesHandler handler(*this, theme);
    ParseXmlMember(archive, "word/styles.xml", Namespaces(), handler);
    // Some writers mark no style as the default; word processors then take "Normal".
    if (defaultParagraphStyle_.empty() && find("Normal") != nullptr) defaultParagraphStyle_ = "Normal";
}

const StyleSheet::Style* StyleSheet::find(const std::string& styleId) const {
    const auto it = styles_.find(styleId);
    return it == styles_.end() ? nullptr : &it->second;
}

// The style and those it is based on, the style first.
std::vector<const StyleSheet::Style*> StyleSheet::chain(const std::string& styleId) const {
    std::vector<const Style*> styles;
    for (const Style* style = find(styleId); style != nullptr && styles.size() < kMaxChain; style = find(style->basedOn)) {
        styles.push_back(style);
        if (style->basedOn.empty()) break;
    }
    return styles;
}

const RunProps& StyleSheet::runProps(const std::string& styleId) const {
    const auto cached = resolved_.find(styleId);
    if (cached != resolved_.end()) return cached->second;
    RunProps props;
    const std::vector<const Style*> styles = chain(styleId);
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) props.overlay((*it)->runProps);
    return resolved_.emplace(styleId, std::move(props)).first->second;
}

const RunProps& StyleSheet::tableRunProps(const std::string& styleId, bool firstRow, bool firstColumn) const {
    if (!firstRow && !firstColumn) return runProps(styleId);
    const std::string key = styleId + (firstRow ? "\nrow" : "\n") + (firstColumn ? "column" : "");
    const auto cached = resolvedTables_.find(key);
    if (cached != resolvedTables_.end()) return cached->second;
    RunProps props = runProps(styleId);
    const std::vector<const Style*> styles = chain(styleId);
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) {
        if (firstColumn) props.overlay((*it)->firstColumn);
    }
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) {
        if (firstRow) props.overlay((*it)->firstRow);
    }
    return resolvedTables_.emplace(key, std::move(props)).first->second;
}

bool StyleSheet::isLinkStyle(const std::string& styleId) const {
    const std::vector<const Style*> styles = chain(styleId);
    return std::any_of(styles.begin(), styles.end(), [](const Style* style) { return style->linkLook; });
}

NumberingRef StyleSheet::numbering(const std::string& paragraphStyleId) const {
    NumberingRef result;
    int hops = 0;
    for (const Style* style = find(paragraphStyleId); style != nullptr && hops < kMaxChain;
         style = style->basedOn.empty() ? nullptr : find(style->basedOn), ++hops) {
        if (!result.numId) result.numId = style->numbering.numId;
        if (!result.level) result.level = style->numbering.level;
    }
    return result;
}

const StyleSheet::ParagraphLayout& StyleSheet::layout(const std::string& paragraphStyleId) const {
    const auto cached = resolvedLayouts_.find(paragraphStyleId);
    if (cached != resolvedLayouts_.end()) return cached->second;
    ParagraphLayout layout;
    const std::vector<const Style*> styles = chain(paragraphStyleId);
    for (const Style* style : styles) {
        if (!layout.align) layout.align = style->align;
        if (!layout.outlineLevel) layout.outlineLevel = style->outlineLevel;
        if (layout.kind == ParagraphStyleKind::Body) layout.kind = style->kind;
    }
    layout.spacing = spacingDefaults_;
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) layout.spacing.overlay((*it)->spacing);
    return resolvedLayouts_.emplace(paragraphStyleId, layout).first->second;
}

std::optional<Alignment> ParseAlignment(std::string_view jc) {
    if (jc == "center") return Alignment::Center;
    if (jc == "right" || jc == "end") return Alignment::Right;
    if (jc == "both" || jc == "distribute" || jc == "lowKashida" || jc == "mediumKashida" || jc == "highKashida" ||
        jc == "thaiDistribute") {
        return Alignment::Justify;
    }
    if (jc == "left" || jc == "start") return Alignment::Left;
    return std::nullopt;
}

}  // namespace tagwright::docx
