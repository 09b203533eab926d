// SPDX-License-Identifier: MIT
#include "formats/html/html_reader.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "errors.h"
#include "formats/html/css_style_sheet.h"
#include "formats/html/css_text.h"
#include "formats/html/html_charset.h"
#include "formats/html/html_elements.h"
#include "formats/html/html_text_collapser.h"
#include "formats/html/html_structure.h"
#include "formats/html/html_style.h"
#include "formats/reading/list_label.h"
#include "model/paragraph_format_names.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// Deeper nesting ends the load: the parser looks through every open element for each end tag
// that matches none, so deep nesting would make reading quadratic. Browsers stop nesting at
// a few hundred levels; real documents stay far below.
constexpr std::size_t kMaxElementDepth = 1000;
// <style> text beyond this much in one document is not read.
constexpr std::size_t kMaxStyleSheetBytes = 4 * 1024 * 1024;
// How much of the document LooksLikeHtml decodes to look at its start.
constexpr std::size_t kSniffBytes = 1024;

const std::string kTooDeep = "HTML elements nested more than " + std::to_string(kMaxElementDepth) + " deep";

constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC;

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

std::string_view Attribute(const xmlChar** attributes, std::string_view name) {
    if (attributes == nullptr) return {};
    for (const xmlChar** a = attributes; a[0] != nullptr; a += 2) {
        if (View(a[0]) == name) return View(a[1]);
    }
    return {};
}

// "language-php" (or "lang-php") among the classes: the language a code block's markup names.
std::string CodeLanguage(std::string_view classes) {
    for (std::size_t at = 0; at < classes.size();) {
        const std::size_t end = std::min(classes.find_first_of(" \t\n", at), classes.size());
        const std::string_view name = classes.substr(at, end - at);
        for (const std::string_view prefix : {std::string_view("language-"), std::string_view("lang-")}) {
            if (name.starts_with(prefix) && name.size() > prefix.size()) return std::string(name.substr(prefix.size()));
        }
        at = end + 1;
    }
    return {};
}

bool HasAttribute(const xmlChar** attributes, std::string_view name) {
    if (attributes == nullptr) return false;
    for (const xmlChar** a = attributes; a[0] != nullptr; a += 2) {
        if (View(a[0]) == name) return true;
    }
    return false;
}

bool IsHtmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsHeading(std::string_view name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// Elements that make paragraphs of their own.
bool IsParagraphKind(HtmlElementKind kind) {
    return kind == HtmlElementKind::Block || kind == HtmlElementKind::OrderedList ||
           kind == HtmlElementKind::UnorderedList || kind == HtmlElementKind::ListItem || kind == HtmlElementKind::Row;
}

// A list's or item's type attribute, then its style's list-style-type, as CSS ranks them.
void ApplyListLook(const xmlChar** attributes, const HtmlStyleChange& change, ListMembership& list) {
    std::optional<HtmlListLook> look = HtmlListLookNamed(Attribute(attributes, "type"));
    if (change.listLook) look = change.listLook;
    if (!look) return;
    list.kind = look->kind;
    list.style = look->style;
}

struct FreeParser {
    void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};

class HtmlReader {
public:
    explicit HtmlReader(RunSink& sink) : text_(sink), structure_(text_.structure()) {
        OpenElement root;
        root.style.format = DefaultHtmlFormat();
        stack_.push_back(std::move(root));
    }

    void read(std::string_view utf8);

private:
    // Where a list item is: its label waits for the item's first text, so that the blocks an
    // item holds (<li><p>) make no paragraph of the label alone; the paragraphs after the
    // first continue the item.
    enum class ItemPart : std::uint8_t { LabelWaiting, FirstParagraph, LaterParagraphs };

    struct OpenElement {
        HtmlStyle style;
        HtmlElementKind kind = HtmlElementKind::Block;
        int counter = 0;  // items of a list so far, cells of a row so far
        std::size_t enclosingList = 0;  // index in stack_ of the nearest list, 0 for none
        std::size_t enclosingRow = 0;
        std::size_t enclosingItem = 0;
        ItemPart itemPart = ItemPart::LabelWaiting;  // of a list item
        std::u16string label;                        // of a list item, while it waits
        bool wordListParagraph = false;              // a paragraph Word numbers (mso-list)
        bool heading = false;
        // Structure: of the paragraphs inside, the link of the text inside, the lists open
        // around (a list's own kind for its items), and whether this is a <table>.
        ParagraphFormat structure;
        std::string link;
        std::int32_t listDepth = 0;
        ListMembership itemList;
        bool table = false;
    };

    static htmlSAXHandler Handler();
    // libxml2 is C: an exception must not cross it. The first one stops the parser and is
    // thrown again once the parser has returned.
    template <typename Event>
    static void Guarded(void* self, Event event) {
        auto* reader = static_cast<HtmlReader*>(self);
        if (reader->failure_) return;
        try {
            event(*reader);
        } catch (...) {
            reader->failure_ = std::current_exception();
            xmlStopParser(reader->context_);
        }
    }

    void startElement(std::string_view name, const xmlChar** attributes);
    void endElement();
    void characters(std::string_view utf8);
    void visibleText(std::string_view utf8);
    void releaseLessThan();
    void styleText(std::string_view css);
    void startStructure(HtmlElementKind kind, OpenElement& element);
    void blockBoundary(const CharFormat& format);
    void writeWaitingLabel();
    void showWordLabelLook();
    std::u16string itemLabel(const ListMembership& item);
    void layOut(std::string_view name, const xmlChar** attributes, const HtmlStyleChange& change, OpenElement& element);
    void showStructure();
    ParagraphFormat textStructure() const;
    // The element just begun is inside a <thead> of the innermost table.
    bool inTableHead() const;
    HtmlStyleChange styleOf(std::string_view name, const HtmlElement& element, const xmlChar** attributes) const;

    const HtmlStyle& style() const { return stack_.back().style; }
    bool hidden() const { return style().hidden; }

    HtmlTextCollapser text_;
    StructureEmitter& structure_;
    CssStyleSheet styleSheet_;
    std::vector<OpenElement> stack_;
    std::vector<CssElement> path_;  // the elements of stack_ but its root, as selectors see them
    std::size_t currentList_ = 0;
    std::size_t currentRow_ = 0;
    std::size_t currentItem_ = 0;
    std::vector<HtmlTableGrid> tables_;  // tables open, innermost last
    std::int32_t tableCount_ = 0;
    std::int32_t listCount_ = 0;  // outermost lists so far
    std::int32_t quoteCount_ = 0;  // <blockquote>s so far
    std::int32_t codeCount_ = 0;   // <pre>s so far
    bool inStyleElement_ = false;
    std::string css_;
    std::size_t styleSheetBytes_ = 0;
    std::u16string units_;
    bool lessThanHeld_ = false;  // a "<" that may open one of Word's <![if ...]> markers
    bool inWordLabel_ = false;   // between Word's <![if !supportLists]> and <![endif]>
    std::u16string wordLabel_;   // the text there
    htmlParserCtxtPtr context_ = nullptr;
    std::exception_ptr failure_;
};

htmlSAXHandler HtmlReader::Handler() {
    htmlSAXHandler handler{};
    handler.startElement = [](void* self, const xmlChar* name, const xmlChar** attributes) {
        Guarded(self, [&](HtmlReader& reader) { reader.startElement(View(name), attributes); });
    };
    handler.endElement = [](void* self, const xmlChar*) {
        Guarded(self, [](HtmlReader& reader) { reader.endElement(); });
    };
    handler.characters = [](void* self, const xmlChar* text, int length) {
        Guarded(self, [&](HtmlReader& reader) {
            reader.characters(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
        });
    };
    handler.ignorableWhitespace = handler.characters;
    // The content of <script> and <style>.
    handler.cdataBlock = [](void* self, const xmlChar* text, int length) {
        Guarded(self, [&](HtmlReader& reader) {
            reader.styleText(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
        });
    };
    return handler;
}

// Hands the parser the document a piece at a time: it keeps only the part it is parsing, where
// a parser made over a memory block would copy all of it.
int ReadPiece(void* unread, char* buffer, int length) {
    auto& rest = *static_cast<std::string_view*>(unread);
    const std::size_t count = std::min(rest.size(), static_cast<std::size_t>(length));
    std::copy_n(rest.data(), count, buffer);
    rest.remove_prefix(count);
    return static_cast<int>(count);
}

void HtmlReader::read(std::string_view utf8) {
    if (utf8.empty()) return;
    const std::unique_ptr<htmlParserCtxt, FreeParser> context(htmlNewParserCtxt());
    if (!context || context->sax == nullptr) throw std::bad_alloc();
    xmlParserInputBufferPtr pieces = xmlParserInputBufferCreateIO(ReadPiece, nullptr, &utf8, XML_CHAR_ENCODING_UTF8);
    if (pieces == nullptr) throw std::bad_alloc();
    xmlParserInputPtr input = xmlNewIOInputStream(context.get(), pieces, XML_CHAR_ENCODING_UTF8);
    if (input == nullptr) {
        xmlFreeParserInputBuffer(pieces);
        throw std::bad_alloc();
    }
    inputPush(context.get(), input);
    context_ = context.get();
    *context_->sax = Handler();
    context_->userData = this;
    htmlCtxtUseOptions(context_, kParseOptions);
    xmlSwitchEncoding(context_, XML_CHAR_ENCODING_UTF8);  // DecodeHtmlToUtf8 made it so
    htmlParseDocument(context_);
    if (failure_) std::rethrow_exception(failure_);
    releaseLessThan();
    structure_.finish();
}

void HtmlReader::startElement(std::string_view name, const xmlChar** attributes) {
    releaseLessThan();
    const HtmlElement& element = FindHtmlElement(name);
    if (stack_.size() > kMaxElementDepth) throw EDocumentContent(kTooDeep);
    path_.push_back(
        {std::string(name), std::string(Attribute(attributes, "id")), std::string(Attribute(attributes, "class"))});
    OpenElement open;
    open.kind = element.kind;
    open.heading = IsHeading(name);
    // A browser's parser closes a heading when another starts right inside it, where libxml2
    // nests them: from there on, what the first holds shows as its parent does.
    if (open.heading && stack_.size() > 1 && stack_.back().heading) {
        stack_.back().style = stack_[stack_.size() - 2].style;
    }
    // Everything inherits its parent's look, also what an unclosed heading holds: a browser
    // keeps the rest of the page inside it.
    open.style = style();
    open.enclosingList = currentList_;
    open.enclosingRow = currentRow_;
    open.enclosingItem = currentItem_;
    const HtmlStyleChange change = styleOf(name, element, attributes);
    ApplyStyleChange(change, open.style);
    if (element.kind == HtmlElementKind::OrderedList) {
        std::string_view start = Attribute(attributes, "start");
        const std::optional<double> first = TakeCssNumber(start);
        open.counter = first ? static_cast<int>(std::clamp(*first, -1e9, 1e9)) - 1 : 0;
    }
    if (name == "style") {
        inStyleElement_ = true;
        css_.clear();
    }
    layOut(name, attributes, change, open);
    structure_.paragraphFormat(open.structure);
    structure_.link(open.link);
    if (!hidden()) startStructure(element.kind, open);
    stack_.push_back(std::move(open));
    if (element.kind == HtmlElementKind::OrderedList || element.kind == HtmlElementKind::UnorderedList) {
        currentList_ = stack_.size() - 1;
    } else if (element.kind == HtmlElementKind::Row) {
        currentRow_ = stack_.size() - 1;
    } else if (element.kind == HtmlElementKind::ListItem) {
        currentItem_ = stack_.size() - 1;
    }
}

// What the element shows, from the least to the most specific source: its own meaning, the
// attributes of <font> and <a>, the style sheet, its style attribute. A link's color and
// underline are the browser's link look until the element or one inside it sets either.
HtmlStyleChange HtmlReader::styleOf(std::string_view name, const HtmlElement& element,
                                    const xmlChar** attributes) const {
    HtmlStyleChange authored = element.style;
    if (name == "font") {
        if (const auto color = ParseHtmlColorAttribute(Attribute(attributes, "color"))) authored.color = color;
        if (const auto size = ParseFontSizeAttribute(Attribute(attributes, "size"))) authored.size = size;
        if (auto family = FirstFontFamily(Attribute(attributes, "face"))) authored.family = std::move(family);
    }
    if (const auto background = ParseHtmlColorAttribute(Attribute(attributes, "bgcolor"))) {
        authored.background = background;
    }
    if (!styleSheet_.empty()) authored.merge(styleSheet_.matching(path_));
    if (const std::string_view inlineStyle = Attribute(attributes, "style"); !inlineStyle.empty()) {
        authored.merge(ParseStyleDeclarations(inlineStyle));
    }
    HtmlStyleChange change;
    if (element.kind == HtmlElementKind::Link && HasAttribute(attributes, "href")) change = LinkStyle();
    change.merge(authored);
    if (authored.color || authored.underline) change.linkStyle = false;
    return change;
}

void HtmlReader::startStructure(HtmlElementKind kind, OpenElement& element) {
    const CharFormat& format = element.style.format;
    switch (kind) {
        case HtmlElementKind::Block:
            blockBoundary(format);
            break;
        case HtmlElementKind::OrderedList:
        case HtmlElementKind::UnorderedList:
            writeWaitingLabel();  // an item that holds a list before any text shows its label alone
            blockBoundary(format);
            break;
        case HtmlElementKind::LineBreak:
            writeWaitingLabel();  // the label is on the item's first line
            text_.lineBreak(format);
            break;
        case HtmlElementKind::Row:
            text_.rowStart(format);
            break;
        case HtmlElementKind::Cell:
            text_.cellStart(currentRow_ == 0 || stack_[currentRow_].counter++ == 0);
            break;
        case HtmlElementKind::ListItem:
            blockBoundary(format);
            element.label = itemLabel(element.structure.list);
            break;
        default:
            break;
    }
}

// A browser counts every item of an <ol>, whatever marker its style draws.
std::u16string HtmlReader::itemLabel(const ListMembership& item) {
    const int number = currentList_ != 0 ? ++stack_[currentList_].counter : 0;
    if (item.kind == ListKind::Bullet) return u"\u2022\t";
    return FormatListNumber(number, kNumberStyleMarks.name(item.style)) + u".\t";
}

// A block begins or ends: a list item's first paragraph ends with it, once it has text.
void HtmlReader::blockBoundary(const CharFormat& format) {
    text_.blockBoundary(format);
    if (currentItem_ != 0 && stack_[currentItem_].itemPart == ItemPart::FirstParagraph) {
        stack_[currentItem_].itemPart = ItemPart::LaterParagraphs;
    }
}

// The label is the list's, not the item's text: shown in the document's default format.
void HtmlReader::writeWaitingLabel() {
    if (currentItem_ == 0 || stack_[currentItem_].itemPart != ItemPart::LabelWaiting) return;
    OpenElement& item = stack_[currentItem_];
    item.itemPart = ItemPart::FirstParagraph;
    CharFormat labelFormat = stack_.front().style.format;
    labelFormat.role = TextRole::ListLabel;
    text_.text(item.label, labelFormat, true);
}

void HtmlReader::endElement() {
    releaseLessThan();
    if (stack_.size() == 1) return;  // more ends than starts: nothing is open
    OpenElement& closing = stack_.back();
    if (inStyleElement_ && closing.kind == HtmlElementKind::Hidden) {
        inStyleElement_ = false;
        styleSheet_.add(css_);
        css_.clear();
    }
    if (!closing.style.hidden && closing.kind == HtmlElementKind::ListItem) writeWaitingLabel();  // an empty item
    if (!closing.style.hidden && closing.kind == HtmlElementKind::Row) {
        text_.rowEnd(closing.style.format);
    } else if (!closing.style.hidden && IsParagraphKind(closing.kind)) {
        blockBoundary(closing.style.format);  // the paragraph mark takes the block's format
    }
    currentList_ = closing.enclosingList;
    currentRow_ = closing.enclosingRow;
    currentItem_ = closing.enclosingItem;
    if (closing.table && !tables_.empty()) tables_.pop_back();
    stack_.pop_back();
    path_.pop_back();
    showStructure();
}

void HtmlReader::showStructure() {
    structure_.paragraphFormat(stack_.back().structure);
    structure_.link(stack_.back().link);
}

// The paragraph format of the text from here on: in a list item's later paragraphs, one that
// continues the item.
ParagraphFormat HtmlReader::textStructure() const {
    ParagraphFormat format = stack_.back().structure;
    if (format.inList() && currentItem_ != 0 && stack_[currentItem_].itemPart == ItemPart::LaterParagraphs) {
        format.list.continuesItem = true;
    }
    return format;
}

// What the element makes of the paragraphs inside it: <center>, align, then the text-align of
// its style sheet rules and style attribute (`change`), as CSS ranks them; a heading's level, a
// list item's level and kind, a table cell's place; and its link.
void HtmlReader::layOut(std::string_view name, const xmlChar** attributes, const HtmlStyleChange& change,
                        OpenElement& element) {
    // Paragraphs that malformed HTML puts inside a heading are not the heading (see IsParagraphKind).
    const bool inHeading = stack_.size() > 1 && stack_.back().heading && IsParagraphKind(element.kind);
    const OpenElement& parent = inHeading ? stack_[stack_.size() - 2] : stack_.back();
    element.structure = parent.structure;
    element.link = parent.link;
    element.listDepth = parent.listDepth;
    element.itemList = parent.itemList;
    ParagraphFormat& structure = element.structure;
    if (name == "center") structure.align = Alignment::Center;
    // A table's or image's align places it, and aligns no text.
    if (const auto align = HtmlAlignmentNamed(Attribute(attributes, "align")); align && name != "table" && name != "img") {
        structure.align = *align;
    }
    if (change.align && name != "table") structure.align = *change.align;
    if (IsParagraphKind(element.kind)) {
        // Margins are a block's own: what it holds inline shares its paragraph, a block inside
        // it has its own.
        const double size = element.style.format.heightTwips;
        const auto twips = [size](const std::optional<CssFontSize>& margin) {
            const double length = !margin ? 0 : margin->relative ? margin->value * size : margin->value;
            return static_cast<std::int32_t>(std::lround(std::clamp(length, 0.0, 31680.0)));
        };
        structure.spaceBeforeTwips = twips(change.marginTop);
        structure.spaceAfterTwips = twips(change.marginBottom);
    }
    if (element.heading) structure.heading = name[1] - '0';
    // A quotation names its author in data-author, as the HTML writer puts it; a code block
    // its language in the class "language-x" of the <pre> or of the <code> inside it.
    if (name == "blockquote") {
        structure.quotes.push_back(Quotation{.id = ++quoteCount_, .author = std::string(TrimCss(Attribute(attributes, "data-author")))});
    }
    if (name == "pre") structure.code = CodeBlock{.code = true, .id = ++codeCount_, .language = {}};
    if ((name == "pre" || name == "code") && structure.isCode()) {
        if (std::string language = CodeLanguage(Attribute(attributes, "class")); !language.empty()) {
            structure.code.language = std::move(language);
        }
    }
    if (change.wordListLevel && element.kind == HtmlElementKind::Block) {
        structure.list = ListMembership{};
        structure.list.level = *change.wordListLevel;  // a bullet until its label shows otherwise
        element.wordListParagraph = true;
    }
    switch (element.kind) {
        case HtmlElementKind::Link:
            if (HasAttribute(attributes, "href")) element.link = std::string(TrimCss(Attribute(attributes, "href")));
            break;
        case HtmlElementKind::OrderedList:
        case HtmlElementKind::UnorderedList:
            ++element.listDepth;
            element.itemList = ListMembership{.id = element.listDepth == 1 ? ++listCount_ : element.itemList.id};
            if (element.kind == HtmlElementKind::OrderedList) {
                element.itemList.kind = ListKind::Number;
                element.itemList.start = element.counter + 1;
            }
            ApplyListLook(attributes, change, element.itemList);
            break;
        case HtmlElementKind::ListItem:
            structure.list = element.itemList;
            structure.list.level = std::max(element.listDepth, 1);
            ApplyListLook(attributes, change, structure.list);
            break;
        case HtmlElementKind::Row:
            if (!tables_.empty()) tables_.back().rowStart(inTableHead());
            break;
        case HtmlElementKind::Cell:
            if (!tables_.empty()) {
                std::string_view rows = Attribute(attributes, "rowspan");
                std::string_view columns = Attribute(attributes, "colspan");
                const std::optional<double> rowSpan = TakeCssNumber(rows);
                const std::optional<double> columnSpan = TakeCssNumber(columns);
                structure.cell = tables_.back().cellStart(static_cast<std::int32_t>(std::clamp(rowSpan.value_or(1), 1.0, 1e6)),
                                                          static_cast<std::int32_t>(std::clamp(columnSpan.value_or(1), 1.0, 1e6)),
                                                          name == "th");
            }
            break;
        default:
            break;
    }
    if (name == "table") {
        element.table = true;
        tables_.emplace_back(tableCount_++);
        // A table begins left-aligned, as word processors and browsers in quirks mode lay it
        // out, and outside any list.
        structure.align = Alignment::Left;
        structure.cell = TableCell{};  // until its cells begin
        structure.list = ListMembership{};
        element.listDepth = 0;
    }
}

bool HtmlReader::inTableHead() const {
    for (auto element = path_.rbegin(); element != path_.rend() && element->name != "table"; ++element) {
        if (element->name == "thead") return true;
    }
    return false;
}

// Word's paragraph takes the kind and counting style of the label Word wrote for it, and so
// does what it holds.
void HtmlReader::showWordLabelLook() {
    std::size_t paragraph = stack_.size();
    while (paragraph > 1 && !stack_[paragraph - 1].wordListParagraph) --paragraph;
    if (paragraph <= 1) return;
    const HtmlListLook look = WordLabelLook(wordLabel_);
    for (std::size_t i = paragraph - 1; i < stack_.size(); ++i) {
        stack_[i].structure.list.kind = look.kind;
        stack_[i].structure.list.style = look.style;
    }
    structure_.paragraphFormat(stack_.back().structure);
}

// Word writes list labels between "<![if !supportLists]>" and "<![endif]>", which word
// processors read as markers around text they show. The parser hands on a "<" that opens no
// tag on its own, so it is held until the text after it shows whether it opens a marker.
void HtmlReader::characters(std::string_view utf8) {
    if (hidden()) return;
    if (lessThanHeld_) {
        lessThanHeld_ = false;
        const std::size_t markerEnd = utf8.find("]>");
        if (utf8.starts_with("![") && markerEnd != std::string_view::npos) {
            // What Word shows where lists are not drawn is the label it drew.
            const std::string_view condition = utf8.substr(2, markerEnd - 2);
            if (condition == "if !supportLists") {
                inWordLabel_ = true;
                wordLabel_.clear();
            } else if (condition == "endif" && inWordLabel_) {
                inWordLabel_ = false;
                showWordLabelLook();
            }
            utf8.remove_prefix(markerEnd + 2);
        } else {
            visibleText("<");
        }
    }
    if (utf8 == "<") {
        lessThanHeld_ = true;
        return;
    }
    visibleText(utf8);
}

void HtmlReader::releaseLessThan() {
    if (!lessThanHeld_) return;
    lessThanHeld_ = false;
    visibleText("<");
}

void HtmlReader::visibleText(std::string_view utf8) {
    if (utf8.empty()) return;
    // Most text is ASCII, which widens in place without a new string.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        units_.assign(utf8.begin(), utf8.end());
    } else {
        units_ = Utf8ToUtf16(utf8);
    }
    if (currentItem_ != 0) {
        const bool shows = style().preformatted || !std::all_of(units_.begin(), units_.end(), [](char16_t c) {
            return c < 0x80 && IsHtmlBlank(static_cast<char>(c));
        });
        if (shows) writeWaitingLabel();
        if (stack_[currentItem_].itemPart == ItemPart::LaterParagraphs) structure_.paragraphFormat(textStructure());
    }
    if (inWordLabel_) {
        wordLabel_ += units_;
        CharFormat label = style().format;
        label.role = TextRole::ListLabel;
        text_.text(units_, label, style().preformatted);
        return;
    }
    text_.text(units_, style().format, style().preformatted);
}

void HtmlReader::styleText(std::string_view css) {
    if (!inStyleElement_ || styleSheetBytes_ + css.size() > kMaxStyleSheetBytes) return;
    styleSheetBytes_ += css.size();
    css_.append(css);
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsHtmlBlank(text.front())) text.remove_prefix(1);
    return text;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool StartsAsHtmlRoot(std::string_view text) {
    return StartsWithIgnoringCase(text, "<!doctype html") || StartsWithIgnoringCase(text, "<html");
}

}  // namespace

void ReadHtml(std::string_view bytes, RunSink& sink) {
    std::string storage;
    HtmlReader(sink).read(DecodeHtmlToUtf8(bytes, storage));
}

bool LooksLikeHtml(std::string_view bytes) {
    std::string storage;
    std::string_view text = SkipBlanks(DecodeHtmlToUtf8(bytes.substr(0, kSniffBytes), storage));
    if (text.starts_with("<?xml")) {
        const std::size_t end = text.find("?>");
        if (end == std::string_view::npos) return false;
        text = SkipBlanks(text.substr(end + 2));
        while (text.starts_with("<!--")) {
            const std::size_t close = text.find("-->");
            if (close == std::string_view::npos) return false;
            text = SkipBlanks(text.substr(close + 3));
        }
        return StartsAsHtmlRoot(text);
    }
    return StartsAsHtmlRoot(text) || text.starts_with("<!--") || (text.size() >= 2 && text[0] == '<' && IsAsciiLetter(text[1]));
}

}  // namespace tagwright
