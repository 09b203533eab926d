// SPDX-License-Identifier: MIT
#include "formats/odt/odt_handler.h"

#include <algorithm>
#include <tuple>

#include "formats/odt/odt_hidden_fields.h"
#include "formats/odt/odt_namespaces.h"
#include "formats/reading/link_style.h"
#include "formats/reading/list_label.h"
#include "text/text_codec.h"

namespace tagwright::odt {
namespace {

// Body elements whose content is not body text.
bool IsSkipped(const XmlName& name) {
    static constexpr std::string_view kText[] = {
        "note", "ruby-text", "sequence-decls", "variable-decls", "user-field-decls",
        "table-of-content-source", "alphabetical-index-source", "illustration-index-source",
        "bibliography-source", "user-index-source", "object-index-source", "table-index-source",
        "dde-connection-decls",
    };
    switch (name.ns) {
        case Draw:
            return true;
        case Office:
            return name.local == "annotation" || name.local == "forms" || name.local == "event-listeners";
        case Text:
            return std::find(std::begin(kText), std::end(kText), name.local) != std::end(kText);
        default:
            return false;
    }
}

// More rows or columns than any table has: a hostile repeat count stops there.
constexpr int kMaxRepeats = 1 << 24;

// A table:number-rows-repeated or number-columns-repeated count, at least 1.
int Repeats(const XmlAttributes& attributes, std::string_view name) {
    return std::clamp(attributes.getInt(Table, name).value_or(1), 1, kMaxRepeats);
}

}  // namespace

void OdtHandler::startElement(const XmlName& name, const XmlAttributes& attributes) {
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    if (trackedDepth_ > 0 || name.is(Text, "tracked-changes")) {
        startTrackedChange(name, attributes);
        return;
    }
    if (name.ns == Office) {
        if (name.local == "master-styles" || name.local == "scripts" || name.local == "settings" ||
            name.local == "meta") {
            skipDepth_ = 1;
        } else if (name.local == "body") {
            inBody_ = true;
        }
        if (!inBody_ || IsSkipped(name)) {
            if (IsSkipped(name)) skipDepth_ = 1;
            return;
        }
    }
    if (inBody_) {
        startBodyElement(name, attributes);
    } else {
        startStyleElement(name, attributes);
    }
}

void OdtHandler::startStyleElement(const XmlName& name, const XmlAttributes& attributes) {
    if (name.ns == Style) {
        if (name.local == "style") {
            const std::string_view family = attributes.get(Style, "family").value_or("");
            const std::string_view styleName = attributes.get(Style, "name").value_or("");
            const bool linkLook =
                IsLinkStyleName(styleName) || IsLinkStyleName(attributes.get(Style, "display-name").value_or(""));
            textProps_ = &styles_.define(family, styleName, attributes.get(Style, "parent-style-name").value_or(""), linkLook);
            paragraphStyle_ = family == "paragraph" ? std::string(styleName) : std::string();
            const auto outline = attributes.getInt(Style, "default-outline-level");
            if (!paragraphStyle_.empty() && outline) styles_.setOutlineLevel(paragraphStyle_, *outline);
            // Quotations and code by the name the style shows, or by its own.
            ParagraphStyleKind kind = ParagraphStyleKindNamed(attributes.get(Style, "display-name").value_or(""));
            if (kind == ParagraphStyleKind::Body) kind = ParagraphStyleKindNamed(styleName);
            if (!paragraphStyle_.empty() && kind != ParagraphStyleKind::Body) styles_.setKind(paragraphStyle_, kind);
        } else if (name.local == "paragraph-properties" || name.local == "table-cell-properties") {
            if (textProps_ != nullptr) Styles::readAreaProperties(attributes, *textProps_);
            const auto align = ParseTextAlign(attributes.get(Fo, "text-align").value_or(""));
            if (name.local == "paragraph-properties" && !paragraphStyle_.empty() && align) {
                styles_.setAlignment(paragraphStyle_, *align);
            }
            styles_.readSpacing(attributes, paragraphStyle_);
        } else if (name.local == "paragraph-properties" && inParagraphDefaults_) {
            styles_.readSpacing(attributes, {});
        } else if (name.local == "default-style") {
            const std::string_view family = attributes.get(Style, "family").value_or("");
            textProps_ = &styles_.defaults(family);
            inParagraphDefaults_ = family == "paragraph";
            paragraphStyle_.clear();
        } else if (name.local == "text-properties") {
            if (textProps_ != nullptr) styles_.readTextProperties(attributes, *textProps_);
        } else if (name.local == "font-face") {
            styles_.declareFont(attributes.get(Style, "name").value_or(""),
                                attributes.get(Svg, "font-family").value_or(""));
        } else if (name.local == "list-level-label-alignment" && listLevel_ != nullptr) {
            const auto followedBy = attributes.get(Text, "label-followed-by").value_or("listtab");
            listLevel_->followedBy = followedBy == "space" ? u" " : followedBy == "nothing" ? u"" : u"\t";
        }
        return;
    }
    if (name.ns != Text) return;
    if (name.local == "list-style") {
        listStyle_ = &styles_.defineList(attributes.get(Style, "name").value_or(""));
    } else if (listStyle_ != nullptr && name.local.starts_with("list-level-style-")) {
        const int level = attributes.getInt(Text, "level").value_or(1);
        listLevel_ = nullptr;
        if (level < 1 || level > Styles::kListLevels) return;
        ListLevel& entry = (*listStyle_)[static_cast<std::size_t>(level - 1)];
        entry = ListLevel{};
        listLevel_ = &entry;
        entry.textStyle = attributes.get(Text, "style-name").value_or("");
        if (name.local == "list-level-style-number") {
            entry.numbered = true;
            entry.format = attributes.get(Style, "num-format").value_or("");
            entry.prefix = Utf8ToUtf16(attributes.get(Style, "num-prefix").value_or(""));
            entry.suffix = Utf8ToUtf16(attributes.get(Style, "num-suffix").value_or(""));
            entry.start = attributes.getInt(Text, "start-value").value_or(1);
            entry.displayLevels = std::clamp(attributes.getInt(Text, "display-levels").value_or(1), 1, level);
        } else if (name.local == "list-level-style-bullet") {
            entry.bullet = Utf8ToUtf16(attributes.get(Text, "bullet-char").value_or(""));
        }
    }
}

// text:tracked-changes is read only for which regions are deletions: their removed content is
// stored there (older writers) or stays in the body between text:change-start and
// text:change-end (LibreOffice); either way it is not part of the final text.
void OdtHandler::startTrackedChange(const XmlName& name, const XmlAttributes& attributes) {
    ++trackedDepth_;
    if (name.is(Text, "changed-region")) {
        changedRegion_ = attributes.get(Text, "id").value_or("");
        if (changedRegion_.empty()) changedRegion_ = attributes.get(kOtherNamespace, "id").value_or("");
    } else if (name.is(Text, "deletion")) {
        deletions_.insert(changedRegion_);
        skipDepth_ = 1;
        --trackedDepth_;  // the skip counts this element
    } else if (name.ns == Text && (name.local == "insertion" || name.local == "format-change")) {
        skipDepth_ = 1;
        --trackedDepth_;
    }
}

void OdtHandler::startBodyElement(const XmlName& name, const XmlAttributes& attributes) {
    if (IsSkipped(name)) {
        skipDepth_ = 1;
        return;
    }
    if (name.ns == Table) {
        startTableElement(name.local, attributes);
        return;
    }
    if (name.ns != Text) return;
    const std::string_view local = name.local;
    if (local == "p" || local == "h") {
        startParagraph(name, attributes);
    } else if (paragraphDepth_ > 0 && local == "span") {
        pushStyle("text", attributes);
    } else if (paragraphDepth_ > 0 && local == "a") {
        held_.openLink(std::string(attributes.get(Xlink, "href").value_or("")));
        // A link without a style of its own shows as LibreOffice's "Internet link".
        if (attributes.get(Text, "style-name")) {
            pushStyle("text", attributes);
        } else {
            formats_.push_back(styles_.apply("text", "Internet_20_link", formats_.back()));
        }
    } else if (local == "change-start" || local == "change-end") {
        const std::string id(attributes.get(Text, "change-id").value_or(""));
        if (deletions_.contains(id)) {
            if (local == "change-start") {
                openDeletions_.insert(id);
            } else {
                openDeletions_.erase(id);
            }
        }
    } else if (local == "hidden-text") {
        const HiddenText field = ReadHiddenText(attributes);
        if (field.value && !field.hidden) emit(Utf8ToUtf16(*field.value));
        if (field.value || field.hidden) skipDepth_ = 1;
    } else if (local == "hidden-paragraph") {
        if (paragraphDepth_ > 0 && HidesParagraph(attributes)) paragraphHidden_ = true;
        skipDepth_ = 1;  // the field shows nothing
    } else if (local == "s") {
        spaces(static_cast<std::size_t>(std::clamp(attributes.getInt(Text, "c").value_or(1), 1, 10000)));
    } else if (local == "tab") {
        emit(u"\t");
    } else if (local == "line-break") {
        if (paragraphDepth_ > 0) held_.lineBreak(formats_.back());
        ignoreSpace_ = true;
    } else if (local == "list") {
        const auto style = attributes.get(Text, "style-name");
        std::string listStyle = style ? std::string(*style) : lists_.empty() ? std::string() : lists_.back().style;
        if (lists_.empty()) {
            const auto continues = attributes.get(Text, "continue-numbering");
            const bool continuing = (continues && *continues == "true") || attributes.get(Text, "continue-list");
            if (!continuing || listStyle != lastListStyle_) {
                counters_.fill(0);
                ++listCount_;  // a list of its own; one that continues another is that list
            }
            lastListStyle_ = listStyle;
        }
        lists_.push_back({std::move(listStyle), false});
    } else if (local == "list-header" && !lists_.empty()) {
        lists_.back().itemHasParagraph = false;  // an item without a label
    } else if (local == "list-item" && !lists_.empty()) {
        lists_.back().itemLabelPending = true;
        lists_.back().itemHasParagraph = false;
        if (const auto start = attributes.getInt(Text, "start-value")) {
            const std::size_t level = std::min<std::size_t>(lists_.size(), Styles::kListLevels) - 1;
            counters_[level] = *start - 1;
        }
    }
}

void OdtHandler::startTableElement(std::string_view local, const XmlAttributes& attributes) {
    if (local == "table") {
        tables_.emplace_back();
        tables_.back().index = tableCount_++;
    } else if (local == "table-header-rows" && !tables_.empty()) {
        ++tables_.back().headerDepth;
    } else if (local == "table-row" && !tables_.empty()) {
        OpenTable& table = tables_.back();
        ++table.row;
        table.nextColumn = 0;
        table.rowsRepeated = Repeats(attributes, "number-rows-repeated");
    } else if (local == "table-cell" || local == "covered-table-cell") {
        if (!tables_.empty()) {
            OpenTable& table = tables_.back();
            table.column = table.nextColumn;
            table.columnSpan = std::max(1, attributes.getInt(Table, "number-columns-spanned").value_or(1));
            table.rowSpan = std::max(1, attributes.getInt(Table, "number-rows-spanned").value_or(1));
            // The columns a span covers come as covered cells of their own; a repeated cell
            // stands for as many.
            table.nextColumn = std::min(table.nextColumn + Repeats(attributes, "number-columns-repeated"), kMaxRepeats);
            const auto style = attributes.get(Table, "style-name");
            table.cellBackground = style ? styles_.apply("table-cell", *style, {}).background : Color::Automatic();
        }
        structure_.cellStart();
        if (local == "covered-table-cell" && !tables_.empty()) {
            // It has no paragraph, but the tab that ends it is its text, as an empty cell's is:
            // the record goes to that tab when the cell begins its row, and is dropped elsewhere.
            const OpenTable& table = tables_.back();
            ParagraphFormat covered;
            covered.cell = TableCell{table.index, table.row, table.column, table.rowSpan, table.columnSpan, table.headerDepth > 0};
            structure_.paragraphFormat(covered);
        }
    }
}

// What the paragraph starting here is: its alignment (its style's), heading level (text:h),
// list level (the text:list elements open) and table cell.
ParagraphFormat OdtHandler::paragraphStructure(const XmlName& name, const XmlAttributes& attributes) const {
    ParagraphFormat format;
    const std::string_view style = attributes.get(Text, "style-name").value_or("");
    if (const auto align = styles_.alignment(style)) format.align = *align;
    std::tie(format.spaceBeforeTwips, format.spaceAfterTwips) = styles_.spacing(style);
    ApplyParagraphStyleKind(styles_.kind(style).value_or(ParagraphStyleKind::Body), format);
    if (name.local == "h") {
        const int level = attributes.getInt(Text, "outline-level").value_or(styles_.outlineLevel(style).value_or(1));
        format.heading = std::clamp(level, 1, 10);
    }
    if (!lists_.empty()) {
        const std::size_t level = std::min<std::size_t>(lists_.size(), Styles::kListLevels);
        format.list.level = static_cast<int>(level);
        format.list.kind = ListKind::Bullet;
        if (const Styles::ListStyle* list = styles_.list(lists_.back().style); list != nullptr && (*list)[level - 1].numbered) {
            const ListLevel& entry = (*list)[level - 1];
            format.list.kind = ListKind::Number;
            format.list.style = NumberStyleOf(entry.format);
            format.list.start = entry.start;
        }
        format.list.continuesItem = lists_.back().itemHasParagraph;
        format.list.id = listCount_;
    }
    if (!tables_.empty()) {
        const OpenTable& table = tables_.back();
        format.cell = TableCell{table.index, table.row, table.column, table.rowSpan, table.columnSpan, table.headerDepth > 0};
    }
    return format;
}

void OdtHandler::startParagraph(const XmlName& name, const XmlAttributes& attributes) {
    if (paragraphDepth_++ == 0) paragraphHidden_ = false;
    held_.start();
    held_.paragraphFormat(paragraphStructure(name, attributes));
    if (!lists_.empty()) lists_.back().itemHasParagraph = true;
    ignoreSpace_ = true;
    ScriptFormats base = styles_.paragraphBase();
    // A cell's background shows behind its paragraphs, unless they have their own.
    if (!tables_.empty() && base.background.automatic) base.background = tables_.back().cellBackground;
    if (const auto style = attributes.get(Text, "style-name")) base = styles_.apply("paragraph", *style, base);
    formats_.push_back(std::move(base));
    if (!lists_.empty() && lists_.back().itemLabelPending) {
        lists_.back().itemLabelPending = false;
        showListLabel();
    }
}

// The label of a list item's first paragraph, counted at the depth of the lists open.
void OdtHandler::showListLabel() {
    const std::size_t level = std::min<std::size_t>(lists_.size(), Styles::kListLevels) - 1;
    const Styles::ListStyle* style = styles_.list(lists_.back().style);
    if (style == nullptr) return;
    const ListLevel& entry = (*style)[level];
    ++counters_[level];
    std::fill(counters_.begin() + static_cast<std::ptrdiff_t>(level) + 1, counters_.end(), 0);
    std::u16string label;
    if (entry.numbered) {
        std::u16string number;
        for (std::size_t shown = level + 1 - static_cast<std::size_t>(entry.displayLevels); shown <= level; ++shown) {
            const ListLevel& part = (*style)[shown];
            if (!number.empty()) number += u'.';
            const int value = counters_[shown] > 0 ? counters_[shown] + part.start - 1 : part.start;
            number += FormatListNumber(value, part.format);
        }
        if (!number.empty()) label = entry.prefix + number + entry.suffix;
    } else {
        label = entry.bullet;
    }
    if (label.empty()) return;
    label += entry.followedBy;
    ScriptFormats formats =
        entry.textStyle.empty() ? formats_.back() : styles_.apply("text", entry.textStyle, formats_.back());
    formats.role = TextRole::ListLabel;
    held_.text(label, formats);
}

void OdtHandler::pushStyle(std::string_view family, const XmlAttributes& attributes) {
    const auto style = attributes.get(Text, "style-name");
    formats_.push_back(style ? styles_.apply(family, *style, formats_.back()) : formats_.back());
}

void OdtHandler::endElement(const XmlName& name) {
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    if (trackedDepth_ > 0) {
        --trackedDepth_;
        return;
    }
    if (name.ns == Office && name.local == "body") inBody_ = false;
    if (!inBody_) {
        if (name.ns == Style && (name.local == "style" || name.local == "default-style")) {
            textProps_ = nullptr;
            inParagraphDefaults_ = false;
        }
        if (name.ns == Text && name.local.starts_with("list-level-style-")) listLevel_ = nullptr;
        if (name.ns == Text && name.local == "list-style") listStyle_ = nullptr;
        return;
    }
    if (name.ns == Table) {
        if (name.local == "table-cell" || name.local == "covered-table-cell") structure_.cellEnd();
        if (name.local == "table-row") {
            structure_.rowEnd();
            // The rows a repeated one stands for follow it.
            if (!tables_.empty()) tables_.back().row = std::min(tables_.back().row + tables_.back().rowsRepeated - 1, kMaxRepeats);
        }
        if (name.local == "table-header-rows" && !tables_.empty()) --tables_.back().headerDepth;
        if (name.local == "table" && !tables_.empty()) tables_.pop_back();
        return;
    }
    if (name.ns != Text) return;
    const std::string_view local = name.local;
    if ((local == "p" || local == "h") && paragraphDepth_ > 0) {
        held_.end(formats_.back());
        formats_.pop_back();
        if (--paragraphDepth_ == 0) {
            if (paragraphHidden_) {
                held_.drop();
            } else {
                held_.release(runs_);
            }
        }
    } else if ((local == "span" || local == "a") && paragraphDepth_ > 0 && formats_.size() > 1) {
        formats_.pop_back();
        if (local == "a") held_.closeLink();
    } else if (local == "list" && !lists_.empty()) {
        lists_.pop_back();
    }
}

// White space in paragraph text is collapsed as ODF lays down: tabs and line ends are spaces,
// a run of spaces is one, and none is kept at a paragraph's start.
void OdtHandler::characters(std::string_view text) {
    if (skipDepth_ > 0 || paragraphDepth_ == 0 || !openDeletions_.empty()) return;
    units_.clear();
    for (const char16_t unit : Utf8ToUtf16(text)) {
        const bool space = unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
        if (space && ignoreSpace_) continue;
        units_.push_back(space ? u' ' : unit);
        ignoreSpace_ = space;
    }
    if (!units_.empty()) held_.text(units_, formats_.back());
}

void OdtHandler::emit(std::u16string_view units) {
    if (paragraphDepth_ == 0 || !openDeletions_.empty()) return;
    held_.text(units, formats_.back());
    ignoreSpace_ = false;
}

void OdtHandler::spaces(std::size_t count) { emit(std::u16string(count, u' ')); }

}  // namespace tagwright::odt
