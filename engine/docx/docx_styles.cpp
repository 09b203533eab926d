// SPDX-License-Identifier: MIT
#include "docx_styles.h"

#include <vector>

#include "docx_namespaces.h"
#include "docx_run_props_scope.h"
#include "xml_part.h"

namespace tagwright::docx {
namespace {

// basedOn chains longer than this are cut: real style sheets nest a handful of levels, and a
// cycle must end.
constexpr int kMaxChain = 64;

}  // namespace

class StylesHandler : public XmlHandler {
public:
    StylesHandler(StyleSheet& sheet, const Theme& theme) : sheet_(sheet), theme_(theme) {}

    void startElement(const XmlName& name, const XmlAttributes& attributes) override {
        if (scope_.start(name, attributes, theme_)) return;
        if (conditional_ > 0) {
            ++conditional_;
            return;
        }
        if (name.ns != W) return;
        const std::string_view local = name.local;
        if (local == "style") {
            const std::string id(attributes.get(W, "styleId").value_or(""));
            style_ = &sheet_.styles_[id];
            *style_ = {};
            const auto isDefault = attributes.get(W, "default");
            if (isDefault && (*isDefault == "1" || *isDefault == "true" || *isDefault == "on")) {
                const auto type = attributes.get(W, "type").value_or("");
                if (type == "paragraph") sheet_.defaultParagraphStyle_ = id;
                if (type == "table") sheet_.defaultTableStyle_ = id;
            }
        } else if (local == "rPrDefault") {
            inDefaults_ = true;
        } else if (local == "rPr" && (inDefaults_ || style_ != nullptr)) {
            scope_.begin(inDefaults_ ? sheet_.defaults_ : style_->runProps);
        } else if (local == "tblStylePr") {
            conditional_ = 1;  // conditional table formatting (first row...) is not read
        } else if (style_ != nullptr && local == "basedOn") {
            style_->basedOn = std::string(attributes.get(W, "val").value_or(""));
        } else if (style_ != nullptr && local == "numId") {
            style_->numbering.numId = attributes.getInt(W, "val");
        } else if (style_ != nullptr && local == "ilvl") {
            style_->numbering.level = attributes.getInt(W, "val");
        }
    }

    void endElement(const XmlName& name) override {
        if (scope_.end()) return;
        if (conditional_ > 0) {
            --conditional_;
            return;
        }
        if (name.is(W, "style")) style_ = nullptr;
        if (name.is(W, "rPrDefault")) inDefaults_ = false;
    }

    void characters(std::string_view) override {}

private:
    StyleSheet& sheet_;
    const Theme& theme_;
    RunPropsScope scope_;
    StyleSheet::Style* style_ = nullptr;
    bool inDefaults_ = false;
    int conditional_ = 0;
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

const RunProps& StyleSheet::runProps(const std::string& styleId) const {
    const auto cached = resolved_.find(styleId);
    if (cached != resolved_.end()) return cached->second;
    std::vector<const Style*> chain;
    for (const Style* style = find(styleId); style != nullptr && chain.size() < kMaxChain; style = find(style->basedOn)) {
        chain.push_back(style);
        if (style->basedOn.empty()) break;
    }
    RunProps props;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) props.overlay((*it)->runProps);
    return resolved_.emplace(styleId, std::move(props)).first->second;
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

}  // namespace tagwright::docx
