// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formats/reading/field_instruction.h"
#include "formats/reading/link_style.h"
#include "formats/reading/list_label.h"
#include "formats/rtf/rtf_char_props.h"
#include "formats/rtf/rtf_control_words.h"
#include "formats/rtf/rtf_document_tables.h"
#include "formats/rtf/rtf_run_gatherer.h"
#include "formats/rtf/rtf_structure.h"
#include "formats/rtf/rtf_tokenizer.h"
#include "text/code_page.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

using namespace rtf;

// Groups nested deeper share their parent's state; the deepest real document seen nests
// about 2 700 groups.
constexpr std::size_t kMaxGroupDepth = 10000;
// \ucN beyond this is taken as this: no writer replaces a character by more bytes.
constexpr std::int32_t kMaxUnicodeSkip = 16;
// A font name keeps at most this many UTF-16 units; its undecoded bytes are bounded too, with
// room for double-byte code pages, so that the cut falls on whole characters.
constexpr std::size_t kMaxFontNameUnits = 256;
constexpr std::size_t kMaxFontNameBytes = 4 * kMaxFontNameUnits;

enum class Destination : std::uint8_t {
    Text, Skip, FontTable, ColorTable, StyleSheet, StyleEntry, ListTable, ListOverrideTable, OldList, FieldInstruction,
};

// A style's name is kept to this many bytes: the names looked for are short.
constexpr std::size_t kMaxStyleNameBytes = 256;

// A field instruction longer than this is no hyperlink worth following.
constexpr std::size_t kMaxInstructionBytes = 4096;

constexpr std::int32_t kNoStyle = -1;
std::int32_t StyleKey(std::int32_t number, bool character) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(number) * 2 + (character ? 1 : 0)) & 0x7FFFFFFF);
}

struct GroupState {
    CharProps props;
    ParaProps para;
    std::uint32_t styleBits = 0;        // in a style-sheet entry: what it sets
    std::int32_t styleKey = kNoStyle;   // in a style-sheet entry: which style it defines
    Destination destination = Destination::Text;
    AssociatedTarget associated = AssociatedTarget::Complex;
    bool rightToLeft = false;
    bool skipNextGroup = false;  // after \upr: its first group is the ANSI twin of its \ud group
    bool definesList = false;    // a \list group of the list table
    bool linkResult = false;     // the result of a HYPERLINK field: the link ends with it
    bool listLabel = false;      // in {\listtext} or {\pntext}: the label the writer put before an item
    std::int32_t unicodeSkip = 1;
};

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string Trimmed(std::string s) {
    const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

class RtfReader {
public:
    RtfReader(std::string_view bytes, RunSink& sink)
        : tokenizer_(bytes), tableRuns_(sink), runs_(tableRuns_, tables_), structure_(runs_.structure()) {
        stack_.emplace_back();
    }

    void read();

private:
    GroupState& top() { return stack_.back(); }
    const GroupState& top() const { return stack_.back(); }

    void openGroup();
    bool closeGroup();
    void control(const RtfToken& token);
    void enterDestination(RtfAction action);
    void symbol(RtfAction action, std::int32_t value);
    void applyProperty(RtfAction action, std::int32_t value);
    void applyStyle(std::int32_t number, bool character);
    void setFont(std::int32_t number);
    void setScriptProp(ScriptSet scripts, ScriptProp prop, std::int32_t value);

    // `escaped`: the byte came as \'hh, so it is text even where the raw byte is syntax.
    void textBytes(std::string_view bytes, bool escaped);
    void documentBytes(std::string_view bytes);
    void flushBytes();
    void unicodeChar(std::int32_t value);
    void appendText(std::u16string_view units);
    void appendPiece(std::u16string_view units);
    void beforeText();
    void resolveHeldSurrogate();
    void releaseHeldSurrogate(std::u16string_view units);
    void paragraphBreak();
    void reportParagraph();
    void lineBreak();
    void finishDocument();
    void cellEnd();
    void rowEnd();
    void enterFieldResult();
    void applyParagraphProperty(RtfAction action, std::int32_t value);
    void closeStructureGroup(const GroupState& closing, GroupState& parent);
    void instructionUnicodeChar(std::int32_t value);
    void decodeInstructionBytes();

    void beginFont(std::int32_t number);
    void fontTableText(std::string_view bytes, bool escaped);
    void fontUnicodeChar(std::int32_t value);
    void decodeFontNameBytes();
    void finishFont();
    void colorTableText(std::string_view bytes);

    int currentCodePage() const { return tables_.codePageOf(top().props.bytesFont); }
    RunProps runProps(Script script) const {
        RunProps run = shownProps(script);
        if (top().listLabel) run.role = TextRole::ListLabel;
        return run;
    }
    // A paragraph mark is the paragraph's, in a label's group too.
    RunProps markProps() const { return shownProps(Script::Latin); }
    // The cell's shading shows behind text without a background of its own; outside tables
    // there is none.
    RunProps shownProps(Script script) const {
        RunProps run = tables_.runProps(top().props, script);
        if (run.background.automatic && top().para.tableDepth > 0) run.background = tables_.colorAt(tableCells_.shadingAt(top().para.tableDepth));
        return run;
    }

    RtfTokenizer tokenizer_;
    DocumentTables tables_;
    HeldRuns tableRuns_;  // a table's runs until its grid is known (TableTracker)
    RtfRunGatherer runs_;
    StructureEmitter& structure_;
    CodePageDecoder decoder_;

    std::vector<GroupState> stack_;
    std::size_t skipDepth_ = 0;      // groups opened inside a skipped group
    std::size_t overflowDepth_ = 0;  // groups opened beyond kMaxGroupDepth
    bool ignorableMark_ = false;     // "\*" was the last token
    std::int32_t fallbackToSkip_ = 0;

    std::int32_t fontInTable_ = 0;
    bool fontOpen_ = false;           // while set, fonts_ has an entry for fontInTable_
    std::string fontName_;            // bytes of the font's code page not yet decoded
    std::u16string fontNameUnits_;    // the name decoded so far, \uN included
    Color colorInTable_;

    std::string bytes_;  // 8-bit text not yet decoded; the state cannot change while it fills
    std::u16string decoded_;
    // A high surrogate from \uN waits for its low half, which takes its format, so that a
    // format change between the halves cannot split the pair.
    struct HeldSurrogate {
        char16_t unit = 0;
        RunProps props;
        bool hidden = false;
    };
    HeldSurrogate held_;

    ListTable lists_;
    LabelledItems items_;
    bool paragraphLabelled_ = false;  // the paragraph has text of a {\listtext} or {\pntext}
    TableTracker tableCells_{[this](const TableCell& cell) { structure_.rowSpanKnown(cell); }, tableRuns_};
    std::unordered_map<std::int32_t, ParaProps> styleParas_;
    std::string styleName_;             // the text of the style-sheet entry being read
    std::string instruction_;           // the field instruction's bytes not yet decoded
    std::u16string instructionUnits_;   // the field instruction decoded so far, \uN included
    std::string fieldLink_;             // the target of the field whose result comes next
    // The open paragraph's format went out with a \cell (or as the document's group closed):
    // later cell ends without text of their own (empty cells) leave it as it is.
    bool cellReported_ = false;
};

void RtfReader::read() {
    for (;;) {
        const RtfToken token = tokenizer_.next();
        if (token.type == RtfTokenType::End) break;
        if (top().destination == Destination::Skip) {
            if (token.type == RtfTokenType::GroupOpen) {
                ++skipDepth_;
            } else if (token.type == RtfTokenType::GroupClose && !closeGroup()) {
                break;
            }
            continue;
        }
        if (token.type != RtfTokenType::Text && token.type != RtfTokenType::HexByte) flushBytes();
        switch (token.type) {
            case RtfTokenType::GroupOpen:
                ignorableMark_ = false;
                openGroup();
                break;
            case RtfTokenType::GroupClose:
                if (!closeGroup()) {
                    finishDocument();
                    return;
                }
                break;
            case RtfTokenType::Text:
                ignorableMark_ = false;
                textBytes(token.text, false);
                break;
            case RtfTokenType::HexByte:
                ignorableMark_ = false;
                textBytes(std::string_view(reinterpret_cast<const char*>(&token.byte), 1), true);
                break;
            case RtfTokenType::ControlWord:
            case RtfTokenType::ControlSymbol:
                control(token);
                break;
            case RtfTokenType::Binary:
            case RtfTokenType::End:
                break;
        }
    }
    flushBytes();
    resolveHeldSurrogate();
    finishDocument();
}

// The last paragraph has no break to say what it is.
void RtfReader::finishDocument() {
    if (!cellReported_) reportParagraph();
    tableCells_.finish();
    structure_.finish();
}

void RtfReader::openGroup() {
    fallbackToSkip_ = 0;
    if (stack_.size() >= kMaxGroupDepth) {
        ++overflowDepth_;
        return;
    }
    GroupState child = top();
    if (child.skipNextGroup) {
        top().skipNextGroup = false;
        child.skipNextGroup = false;
        child.destination = Destination::Skip;
    }
    if (child.destination == Destination::StyleSheet) {
        child.destination = Destination::StyleEntry;
        child.props = CharProps{};
        child.para = ParaProps{};
        child.styleBits = 0;
        child.styleKey = StyleKey(0, false);  // an entry without \s is the Normal style
        styleName_.clear();
    }
    child.definesList = false;
    child.linkResult = false;
    stack_.push_back(child);
}

// Returns false when the document's outermost group has closed: reading ends there.
bool RtfReader::closeGroup() {
    fallbackToSkip_ = 0;
    if (skipDepth_ > 0) {
        --skipDepth_;
        return true;
    }
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return true;
    }
    if (stack_.size() == 1) return true;  // a stray "}" before the document opened
    const GroupState& closing = top();
    if (closing.destination == Destination::FontTable) finishFont();
    if (closing.destination == Destination::StyleEntry && closing.styleKey != kNoStyle) {
        const std::string name = Trimmed(styleName_.substr(0, styleName_.find(';')));
        tables_.styles[closing.styleKey] = Style{closing.props, closing.styleBits, IsLinkStyleName(name)};
        styleParas_[closing.styleKey] = closing.para;
        styleParas_[closing.styleKey].styleKind = ParagraphStyleKindNamed(name);  // quotation and code styles
    }
    closeStructureGroup(closing, stack_[stack_.size() - 2]);
    if (stack_.size() == 2 && !cellReported_) {
        // The document's group ends: its last paragraph is as the group left it.
        resolveHeldSurrogate();
        reportParagraph();
        cellReported_ = true;
    }
    stack_.pop_back();
    return stack_.size() > 1;
}

void RtfReader::control(const RtfToken& token) {
    const bool ignorable = ignorableMark_;
    ignorableMark_ = false;
    const RtfControlWord* word = FindControlWord(token.text);
    if (word == nullptr) {
        if (ignorable) top().destination = Destination::Skip;
        return;
    }
    switch (word->kind) {
        case RtfKind::Flag:
            applyProperty(word->action, word->value);
            break;
        case RtfKind::Toggle:
            applyProperty(word->action, token.hasParameter ? (token.parameter != 0 ? 1 : 0) : 1);
            break;
        case RtfKind::Value:
            applyProperty(word->action, token.hasParameter ? token.parameter : word->value);
            break;
        case RtfKind::Symbol:
            symbol(word->action, word->value);
            break;
        case RtfKind::Destination:
            enterDestination(word->action);
            break;
    }
}

void RtfReader::enterDestination(RtfAction action) {
    GroupState& group = top();
    switch (action) {
        case RtfAction::SkipGroup:
            group.destination = Destination::Skip;
            break;
        case RtfAction::FontTable:
            group.destination = Destination::FontTable;
            fontOpen_ = false;
            break;
        case RtfAction::ColorTable:
            group.destination = Destination::ColorTable;
            tables_.colors.clear();
            colorInTable_ = Color{};
            break;
        case RtfAction::StyleSheet:
            group.destination = Destination::StyleSheet;
            break;
        case RtfAction::UnicodePair:
            group.skipNextGroup = true;
            break;
        case RtfAction::ListTableGroup:
            group.destination = Destination::ListTable;
            break;
        case RtfAction::ListOverrideTableGroup:
            group.destination = Destination::ListOverrideTable;
            break;
        case RtfAction::OldListGroup:
            group.destination = Destination::OldList;
            break;
        case RtfAction::FieldGroup:
            fieldLink_.clear();
            break;
        case RtfAction::FieldInstructionGroup:
            group.destination = Destination::FieldInstruction;
            instruction_.clear();
            instructionUnits_.clear();
            break;
        case RtfAction::FieldResultGroup:
            enterFieldResult();
            break;
        case RtfAction::ListLabelGroup:
            group.listLabel = true;
            break;
        case RtfAction::NestedRowGroup:
            // The properties of a nested table's row come at its end, with its \nestrow, in
            // a group skipped whole (the row's break follows, for readers of any kind).
            group.destination = Destination::Skip;
            tableCells_.rowEnd(group.para.tableDepth);
            break;
        default:  // TextGroup: field results are shown like any text
            break;
    }
}

void RtfReader::symbol(RtfAction action, std::int32_t value) {
    if (top().destination == Destination::FieldInstruction && action == RtfAction::Character && value < 0x80 &&
        instruction_.size() < kMaxInstructionBytes) {
        instruction_.push_back(static_cast<char>(value));
    }
    if (top().destination != Destination::Text) return;
    switch (action) {
        case RtfAction::Character:
            if (fallbackToSkip_ > 0) {
                --fallbackToSkip_;
                return;
            }
            {
                const char16_t unit = static_cast<char16_t>(value);
                appendText(std::u16string_view(&unit, 1));
            }
            break;
        case RtfAction::CellEnd:
            cellEnd();
            break;
        case RtfAction::RowEnd:
            rowEnd();
            break;
        case RtfAction::ParagraphBreak:
            if (!cellReported_) reportParagraph();
            paragraphBreak();
            break;
        case RtfAction::LineBreak:
            if (!cellReported_) reportParagraph();
            lineBreak();
            break;
        default:
            break;
    }
}

void RtfReader::applyProperty(RtfAction action, std::int32_t value) {
    GroupState& group = top();
    CharProps& props = group.props;
    const bool on = value != 0;
    switch (action) {
        case RtfAction::Plain:
            props = CharProps{};
            break;
        case RtfAction::Bold:
            setScriptProp(ScriptsOfPlainWord(group.rightToLeft), ScriptProp::Bold, on);
            break;
        case RtfAction::Italic:
            setScriptProp(ScriptsOfPlainWord(group.rightToLeft), ScriptProp::Italic, on);
            break;
        case RtfAction::FontSize:
            setScriptProp(ScriptsOfPlainWord(group.rightToLeft), ScriptProp::Size, HalfPointsToTwips(value));
            break;
        case RtfAction::Font:
            setFont(value);
            break;
        case RtfAction::AssociatedBold:
            setScriptProp(ScriptsOfAssociatedWord(group.associated), ScriptProp::Bold, on);
            break;
        case RtfAction::AssociatedItalic:
            setScriptProp(ScriptsOfAssociatedWord(group.associated), ScriptProp::Italic, on);
            break;
        case RtfAction::AssociatedFontSize:
            setScriptProp(ScriptsOfAssociatedWord(group.associated), ScriptProp::Size, HalfPointsToTwips(value));
            break;
        case RtfAction::AssociatedFont:
            if (group.associated != AssociatedTarget::Latin) {
                setScriptProp(ScriptsOfAssociatedWord(group.associated), ScriptProp::Font, value);
            }
            break;
        case RtfAction::Underline:
            props.underline = on, group.styleBits |= kUnderlineBit;
            break;
        case RtfAction::Strikeout:
            props.strikeout = on, group.styleBits |= kStrikeoutBit;
            break;
        case RtfAction::Hidden:
            props.hidden = on, group.styleBits |= kHiddenBit;
            break;
        case RtfAction::Color:
            props.color = value, group.styleBits |= kColorBit;
            break;
        case RtfAction::Highlight:
            props.highlight = value, group.styleBits |= kHighlightBit;
            break;
        case RtfAction::Shading:
            props.shading = value, group.styleBits |= kShadingBit;
            break;
        case RtfAction::ShadingPattern:
            props.shadingPattern = value, group.styleBits |= kShadingBit;
            break;
        case RtfAction::ShadingPercent:
            props.shadingPercent = value, group.styleBits |= kShadingBit;
            break;
        case RtfAction::RightToLeft:
        case RtfAction::LeftToRight:
            group.rightToLeft = action == RtfAction::RightToLeft;
            group.associated = AssociatedTarget::Complex;
            break;
        case RtfAction::LowAnsi:
        case RtfAction::HighAnsi:
            group.associated = AssociatedTarget::Latin;
            break;
        case RtfAction::DoubleByte:
            group.associated = AssociatedTarget::EastAsian;
            break;
        case RtfAction::ParagraphStyle:
        case RtfAction::CharacterStyle:
            if (group.destination == Destination::StyleEntry) {
                group.styleKey = StyleKey(value, action == RtfAction::CharacterStyle);
            } else {
                applyStyle(value, action == RtfAction::CharacterStyle);
            }
            break;
        case RtfAction::ParagraphDefaults:
        case RtfAction::Alignment:
        case RtfAction::SpaceBefore:
        case RtfAction::SpaceAfter:
        case RtfAction::SpaceBeforeAuto:
        case RtfAction::SpaceAfterAuto:
        case RtfAction::ListOverride:
        case RtfAction::ListLevel:
        case RtfAction::OutlineLevel:
        case RtfAction::OldListLevel:
        case RtfAction::OldListBullet:
        case RtfAction::OldListStyle:
        case RtfAction::OldListStart:
        case RtfAction::ListDefinition:
        case RtfAction::ListLevelDefinition:
        case RtfAction::ListId:
        case RtfAction::LevelNumberFormat:
        case RtfAction::LevelStart:
        case RtfAction::InTable:
        case RtfAction::TableDepth:
        case RtfAction::RowDefaults:
        case RtfAction::RowLeft:
        case RtfAction::HeaderRow:
        case RtfAction::CellDefinition:
        case RtfAction::CellMerge:
        case RtfAction::CellShading:
            applyParagraphProperty(action, value);
            break;
        case RtfAction::OtherStyle:  // table and section styles carry no character format we show
            if (group.destination == Destination::StyleEntry) group.styleKey = kNoStyle;
            break;
        case RtfAction::DocumentCodePage:
            if (value > 0) tables_.documentCodePage = value;
            break;
        case RtfAction::DefaultFont:
            tables_.defaultFont = value;
            break;
        case RtfAction::DefaultAssociatedFont:
            tables_.defaultAssociatedFont = value;
            break;
        case RtfAction::FontCharset:
            if (group.destination == Destination::FontTable && fontOpen_) tables_.fonts.find(fontInTable_)->charset = value;
            break;
        case RtfAction::FontCodePage:
            if (group.destination == Destination::FontTable && fontOpen_) tables_.fonts.find(fontInTable_)->codePage = value;
            break;
        case RtfAction::Red:
            colorInTable_.rgb = (colorInTable_.rgb & 0xFFFF00u) | static_cast<std::uint32_t>(std::clamp(value, 0, 255));
            colorInTable_.automatic = false;
            break;
        case RtfAction::Green:
            colorInTable_.rgb = (colorInTable_.rgb & 0xFF00FFu) | (static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << 8);
            colorInTable_.automatic = false;
            break;
        case RtfAction::Blue:
            colorInTable_.rgb = (colorInTable_.rgb & 0x00FFFFu) | (static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << 16);
            colorInTable_.automatic = false;
            break;
        case RtfAction::UnicodeChar:
            if (group.destination == Destination::Text) unicodeChar(value);
            if (group.destination == Destination::FontTable) fontUnicodeChar(value);
            if (group.destination == Destination::FieldInstruction) instructionUnicodeChar(value);
            break;
        case RtfAction::UnicodeSkip:
            group.unicodeSkip = std::clamp(value, 0, kMaxUnicodeSkip);
            break;
        case RtfAction::IgnorableMark:
            ignorableMark_ = true;
            break;
        default:
            break;
    }
}

// \f names the font table entry there; elsewhere the font of the plain words' scripts, and of
// East Asian text too after \dbch ("\dbch\f13").
void RtfReader::setFont(std::int32_t number) {
    GroupState& group = top();
    if (group.destination == Destination::FontTable) {
        beginFont(number);
        return;
    }
    ScriptSet scripts = group.rightToLeft ? ScriptSet{kComplexScripts} : ScriptSet{kLatinScripts};
    if (!group.rightToLeft && group.associated == AssociatedTarget::EastAsian) scripts |= kEastAsianScripts;
    setScriptProp(scripts, ScriptProp::Font, number);
    group.props.bytesFont = number;
    group.styleBits |= kBytesFontBit;
}

void RtfReader::setScriptProp(ScriptSet scripts, ScriptProp prop, std::int32_t value) {
    GroupState& group = top();
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        if ((scripts & (1u << s)) == 0) continue;
        SetScriptProp(group.props.scripts[s], prop, value);
        group.styleBits |= ScriptBit(s, prop);
    }
}

void RtfReader::applyStyle(std::int32_t number, bool character) {
    // A paragraph style's character formatting is not its text's: word processors show the
    // text as its own words state it (writers repeat the style's words after \s, and \plain
    // before it means the defaults). It brings its alignment, spacing, list and outline level
    // (heading styles have one) where the paragraph's own words set none, whether they come
    // before \s or after.
    if (!character) {
        top().para.style = StyleKey(number, false);
        return;
    }
    const auto it = tables_.styles.find(StyleKey(number, true));
    if (it != tables_.styles.end()) ApplyStyle(top().props, it->second.props, it->second.bits);
    // A link look holds while the text keeps the color and underline the style gave it.
    CharProps& props = top().props;
    props.linkLook = it != tables_.styles.end() && it->second.linkLook && (it->second.bits & (kColorBit | kUnderlineBit)) != 0;
    props.linkColor = props.color;
    props.linkUnderline = props.underline;
}

// --- text ---

void RtfReader::textBytes(std::string_view bytes, bool escaped) {
    switch (top().destination) {
        case Destination::Text:
            documentBytes(bytes);
            break;
        case Destination::FontTable:
            fontTableText(bytes, escaped);
            break;
        case Destination::ColorTable:
            colorTableText(bytes);
            break;
        case Destination::FieldInstruction: {
            const auto dropped = std::min<std::size_t>(static_cast<std::size_t>(fallbackToSkip_), bytes.size());
            bytes.remove_prefix(dropped);  // the fallback of a \uN before
            fallbackToSkip_ -= static_cast<std::int32_t>(dropped);
            instruction_.append(bytes.substr(0, kMaxInstructionBytes - std::min(kMaxInstructionBytes, instruction_.size())));
            break;
        }
        case Destination::StyleEntry:
            if (styleName_.size() < kMaxStyleNameBytes) styleName_.append(bytes.substr(0, kMaxStyleNameBytes - styleName_.size()));
            break;
        default:  // list tables' level texts
            break;
    }
}

void RtfReader::documentBytes(std::string_view bytes) {
    if (fallbackToSkip_ > 0) {
        const auto dropped = std::min<std::size_t>(static_cast<std::size_t>(fallbackToSkip_), bytes.size());
        bytes.remove_prefix(dropped);
        fallbackToSkip_ -= static_cast<std::int32_t>(dropped);
    }
    bytes_.append(bytes);
}

void RtfReader::flushBytes() {
    if (bytes_.empty()) return;
    decoded_.clear();
    decoder_.decode(bytes_, currentCodePage(), decoded_);
    bytes_.clear();
    appendText(decoded_);
}

void RtfReader::unicodeChar(std::int32_t value) {
    fallbackToSkip_ = top().unicodeSkip;
    const auto unit = static_cast<char16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
    if (IsHighSurrogate(unit)) {
        resolveHeldSurrogate();
        held_ = HeldSurrogate{unit, runProps(Script::Latin), top().props.hidden};
        return;
    }
    if (IsLowSurrogate(unit)) {
        if (held_.unit == 0) {
            appendText(u"\uFFFD");
            return;
        }
        const char16_t pair[2] = {held_.unit, unit};
        releaseHeldSurrogate(std::u16string_view(pair, 2));
        return;
    }
    appendText(std::u16string_view(&unit, 1));
}

// A high surrogate whose low half never came is shown as U+FFFD.
void RtfReader::resolveHeldSurrogate() {
    if (held_.unit != 0) releaseHeldSurrogate(u"\uFFFD");
}

// The held surrogate's text, in the format its high half came with.
void RtfReader::releaseHeldSurrogate(std::u16string_view units) {
    const HeldSurrogate held = held_;
    held_ = HeldSurrogate{};
    if (held.hidden) return;
    beforeText();
    runs_.append(units, held.props);
}

// CR and LF written as \'0d, \'0a, \u13 or \u10 are dropped like the file's own line ends:
// only control words break paragraphs, and the run stream never carries CR or LF as text.
void RtfReader::appendText(std::u16string_view units) {
    for (std::size_t cut; (cut = units.find_first_of(u"\r\n")) != std::u16string_view::npos;) {
        appendPiece(units.substr(0, cut));
        units.remove_prefix(cut + 1);
    }
    appendPiece(units);
}

// Units holding no CR or LF.
void RtfReader::appendPiece(std::u16string_view units) {
    if (units.empty() || top().props.hidden) return;
    resolveHeldSurrogate();
    beforeText();
    if (top().listLabel) paragraphLabelled_ = true;
    const bool rightToLeft = top().rightToLeft;
    const auto scriptAt = [rightToLeft](char16_t u) {
        if (IsNeutral(u)) return rightToLeft ? Script::Complex : Script::Latin;
        return ScriptOf(u);
    };
    // One call of the gatherer for each stretch of one script, so that it stays inline.
    for (std::size_t start = 0; start < units.size();) {
        const Script script = scriptAt(units[start]);
        std::size_t end = start + 1;
        while (end < units.size() && scriptAt(units[end]) == script) ++end;
        runs_.append(units.substr(start, end - start), runProps(script));
        start = end;
    }
}

// What waits for text goes out before it: the tab between two cells of a row, in the format of
// the text after it, ends the cell in front of it.
void RtfReader::beforeText() {
    if (structure_.cellTabPending()) cellReported_ = false;
    structure_.beforeText([this] { return tables_.formatOf(markProps()); });
}

// RTF says where a cell ends (\cell), never where it begins: its paragraphs' breaks go out at
// once, as a \par in front of \cell makes an empty paragraph of the cell's.
void RtfReader::paragraphBreak() {
    resolveHeldSurrogate();
    structure_.paragraphEnd(tables_.formatOf(markProps()));
    cellReported_ = false;
}

// \line breaks the line, not the paragraph: the lines after it in a list stay in its item.
void RtfReader::lineBreak() {
    resolveHeldSurrogate();
    structure_.lineBreak(tables_.formatOf(markProps()));
}

// --- structure ---

void RtfReader::reportParagraph() {
    static const ParaProps kStyleless;
    const ParaProps& para = top().para;
    const auto style = styleParas_.find(para.style != kUnset ? para.style : StyleKey(0, false));
    ParagraphFormat format = ParagraphFormatOf(para, style != styleParas_.end() ? style->second : kStyleless, lists_,
                                               tableCells_.cellAt(para.tableDepth));
    items_.paragraph(format.list, std::exchange(paragraphLabelled_, false));
    structure_.paragraphFormat(format);
}

// \cell ends a cell of the outermost table, \nestcell one of the table the paragraph is nested
// in: either way the paragraph's depth, at least 1.
void RtfReader::cellEnd() {
    resolveHeldSurrogate();
    ParaProps& para = top().para;
    para.tableDepth = std::max(para.tableDepth, 1);
    if (!cellReported_) {
        reportParagraph();
        cellReported_ = true;
    }
    tableCells_.cellEnd(para.tableDepth);
    structure_.cellEnd();
}

// The row's break belongs to its last cell with text.
void RtfReader::rowEnd() {
    if (!cellReported_) reportParagraph();
    paragraphBreak();
    tableCells_.rowEnd(top().para.tableDepth);
}

void RtfReader::enterFieldResult() {
    if (fieldLink_.empty()) return;
    top().linkResult = true;
    structure_.openLink(std::move(fieldLink_));
    fieldLink_.clear();
}

void RtfReader::applyParagraphProperty(RtfAction action, std::int32_t value) {
    GroupState& group = top();
    ParaProps& para = group.para;
    const bool listTable = group.destination == Destination::ListTable;
    const bool overrideTable = group.destination == Destination::ListOverrideTable;
    switch (action) {
        case RtfAction::ParagraphDefaults:
            para = ParaProps{};
            break;
        case RtfAction::Alignment:
            para.align = static_cast<Alignment>(value);
            break;
        case RtfAction::SpaceBefore:
            para.spaceBefore = std::max(value, 0);
            break;
        case RtfAction::SpaceAfter:
            para.spaceAfter = std::max(value, 0);
            break;
        case RtfAction::SpaceBeforeAuto:
            para.spaceBeforeAuto = value != 0 ? 1 : 0;
            break;
        case RtfAction::SpaceAfterAuto:
            para.spaceAfterAuto = value != 0 ? 1 : 0;
            break;
        case RtfAction::ListOverride:
            if (overrideTable) {
                lists_.setOverrideNumber(value);
            } else {
                para.listOverride = value;
            }
            break;
        case RtfAction::ListLevel:
            para.listLevel = value;
            break;
        case RtfAction::OutlineLevel:
            para.outlineLevel = value;
            break;
        case RtfAction::OldListLevel:
            para.oldListLevel = std::clamp(value, 0, 9);  // \pnlvlcont: no list
            para.oldListBullet = false;
            break;
        case RtfAction::OldListBullet:
            para.oldListLevel = 1;
            para.oldListBullet = true;
            break;
        case RtfAction::OldListStyle:
            para.oldListStyle = static_cast<NumberStyle>(value);
            break;
        case RtfAction::OldListStart:
            para.oldListStart = value;
            break;
        case RtfAction::ListDefinition:
            if (listTable) {
                lists_.beginList();
                group.definesList = true;
            }
            break;
        case RtfAction::ListLevelDefinition:
            if (listTable) lists_.beginLevel();
            break;
        case RtfAction::ListId:
            if (listTable) lists_.setListId(value);
            if (overrideTable) lists_.setOverrideList(value);
            break;
        case RtfAction::LevelNumberFormat:
            if (listTable) lists_.setLevelFormat(value);
            break;
        case RtfAction::LevelStart:
            if (listTable) lists_.setLevelStart(value);
            break;
        case RtfAction::InTable:
            para.tableDepth = std::max(para.tableDepth, 1);
            break;
        case RtfAction::TableDepth:
            para.tableDepth = std::max(value, 0);
            break;
        case RtfAction::RowDefaults:
            tableCells_.beginRowDefinition(para.tableDepth);
            break;
        case RtfAction::RowLeft:
            tableCells_.setRowLeft(para.tableDepth, value);
            break;
        case RtfAction::HeaderRow:
            tableCells_.setHeaderRow(para.tableDepth);
            break;
        case RtfAction::CellDefinition:
            tableCells_.defineCell(para.tableDepth, value);
            break;
        case RtfAction::CellMerge:
            tableCells_.setCellMerge(value);
            break;
        case RtfAction::CellShading:
            tableCells_.setCellShading(value);
            break;
        default:
            break;
    }
}

// What a group leaves behind when it closes: a list definition, the numbering of an older
// \pn group (which belongs to the paragraph around it), a field's hyperlink target, the end
// of a hyperlink's text.
void RtfReader::closeStructureGroup(const GroupState& closing, GroupState& parent) {
    if (closing.definesList) lists_.endList();
    if (closing.destination == Destination::OldList && parent.destination != Destination::OldList) {
        parent.para.oldListLevel = closing.para.oldListLevel;
        parent.para.oldListBullet = closing.para.oldListBullet;
        parent.para.oldListStyle = closing.para.oldListStyle;
        parent.para.oldListStart = closing.para.oldListStart;
    }
    if (closing.destination == Destination::FieldInstruction && parent.destination != Destination::FieldInstruction) {
        decodeInstructionBytes();
        fieldLink_ = HyperlinkTarget(Utf16ToUtf8(instructionUnits_));
    }
    if (closing.linkResult) {
        resolveHeldSurrogate();
        structure_.closeLink();
    }
}

// A target beyond the code page (a link to a page named in another script) comes as \uN.
void RtfReader::instructionUnicodeChar(std::int32_t value) {
    fallbackToSkip_ = top().unicodeSkip;
    decodeInstructionBytes();
    if (instructionUnits_.size() < kMaxInstructionBytes) {
        instructionUnits_.push_back(static_cast<char16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
    }
}

void RtfReader::decodeInstructionBytes() {
    decoded_.clear();
    decoder_.decode(instruction_, currentCodePage(), decoded_);
    instructionUnits_ += decoded_;
    instruction_.clear();
}

// --- font and color tables ---

void RtfReader::beginFont(std::int32_t number) {
    finishFont();
    fontInTable_ = number;
    tables_.fonts.define(number);
    fontName_.clear();
    fontNameUnits_.clear();
    fontOpen_ = true;
}

// A ';' ends the entry; one written \'3b belongs to the name.
void RtfReader::fontTableText(std::string_view bytes, bool escaped) {
    for (const char c : bytes) {
        if (fallbackToSkip_ > 0) {
            --fallbackToSkip_;
        } else if (c == ';' && !escaped) {
            finishFont();
        } else if (fontOpen_ && fontName_.size() < kMaxFontNameBytes) {
            fontName_.push_back(c);
        }
    }
}

// A name no single code page holds comes as \uN with its fallback, which is skipped.
void RtfReader::fontUnicodeChar(std::int32_t value) {
    fallbackToSkip_ = top().unicodeSkip;
    if (!fontOpen_ || fontNameUnits_.size() >= kMaxFontNameBytes) return;  // cut in finishFont
    decodeFontNameBytes();
    fontNameUnits_.push_back(static_cast<char16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

void RtfReader::decodeFontNameBytes() {
    decoded_.clear();
    decoder_.decode(fontName_, tables_.codePageOf(fontInTable_), decoded_);
    fontNameUnits_ += decoded_;
    fontName_.clear();
}

void RtfReader::finishFont() {
    if (!fontOpen_) return;
    fontOpen_ = false;
    decodeFontNameBytes();
    if (fontNameUnits_.size() > kMaxFontNameUnits) {
        const char16_t last = fontNameUnits_[kMaxFontNameUnits - 1];
        const bool splitsPair = last >= 0xD800 && last <= 0xDBFF;
        fontNameUnits_.resize(splitsPair ? kMaxFontNameUnits - 1 : kMaxFontNameUnits);
    }
    tables_.fonts.find(fontInTable_)->name = Trimmed(Utf16ToUtf8(fontNameUnits_));
}

void RtfReader::colorTableText(std::string_view bytes) {
    for (const char c : bytes) {
        if (c != ';') continue;
        tables_.colors.push_back(colorInTable_);
        colorInTable_ = Color{};
    }
}

// --- formats ---

}  // namespace

void ReadRtf(std::string_view bytes, RunSink& sink) {
    RtfReader(bytes, sink).read();
}

bool LooksLikeRtf(std::string_view bytes) {
    return bytes.starts_with("{\\rtf");
}

}  // namespace tagwright
