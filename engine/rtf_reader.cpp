#include "rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "code_page.h"
#include "rtf_control_words.h"
#include "rtf_tokenizer.h"
#include "text_codec.h"

namespace tagwright {
namespace {

// Groups nested deeper share their parent's state; the deepest real document seen nests
// about 2 700 groups.
constexpr std::size_t kMaxGroupDepth = 10000;
// \ucN beyond this is taken as this: no writer replaces a character by more bytes.
constexpr std::int32_t kMaxUnicodeSkip = 16;
// \fs in half points: 1 point to 1638 points, the range word processors offer.
constexpr std::int32_t kMinHalfPoints = 2;
constexpr std::int32_t kMaxHalfPoints = 3276;
constexpr std::int32_t kDefaultHalfPoints = 24;
// A font name keeps at most this many UTF-16 units; its undecoded bytes are bounded too, with
// room for double-byte code pages, so that the cut falls on whole characters.
constexpr std::size_t kMaxFontNameUnits = 256;
constexpr std::size_t kMaxFontNameBytes = 4 * kMaxFontNameUnits;
// A font number meaning "the document's default font" (\deff, or \adeff for complex script).
constexpr std::int32_t kDocumentFont = -1;

std::int32_t HalfPointsToTwips(std::int32_t halfPoints) {
    return std::clamp(halfPoints, kMinHalfPoints, kMaxHalfPoints) * 10;
}

enum class Script : std::uint8_t { Latin, Complex, EastAsian };
constexpr std::size_t kScriptCount = 3;

// What the text of one script is shown with.
struct ScriptProps {
    std::int32_t font = kDocumentFont;
    std::int32_t twips = kDefaultHalfPoints * 10;
    bool bold = false;
    bool italic = false;
};
enum class ScriptProp : std::uint8_t { Font, Size, Bold, Italic };
constexpr std::uint32_t kScriptPropCount = 4;

// The character properties a group carries. Word keeps a set for each script: Latin,
// complex script (Hebrew, Arabic, Indic, Thai) and East Asian. Which sets a word changes is
// decided by ScriptsOfPlainWord and ScriptsOfAssociatedWord.
struct CharProps {
    std::array<ScriptProps, kScriptCount> scripts;
    // The font the last \f named, whichever script it was for: \'hh bytes are in its code page
    // ("\rtlch\f37 \'e0" is Hebrew when font 37 is).
    std::int32_t bytesFont = kDocumentFont;
    std::int32_t color = 0;
    bool underline = false;
    bool strikeout = false;
    bool hidden = false;

    ScriptProps& of(Script script) { return scripts[static_cast<std::size_t>(script)]; }
    const ScriptProps& of(Script script) const { return scripts[static_cast<std::size_t>(script)]; }
};

// The scripts whose properties a word sets, one bit for each Script.
using ScriptSet = std::uint32_t;
constexpr ScriptSet kLatinScripts = 1u << static_cast<unsigned>(Script::Latin);
constexpr ScriptSet kComplexScripts = 1u << static_cast<unsigned>(Script::Complex);
constexpr ScriptSet kEastAsianScripts = 1u << static_cast<unsigned>(Script::EastAsian);

// Which properties a style-sheet entry sets, so that applying a style changes only those:
// one bit for each script and ScriptProp, then the properties all scripts share.
constexpr std::uint32_t ScriptBit(std::size_t script, ScriptProp prop) {
    return 1u << (script * kScriptPropCount + static_cast<std::uint32_t>(prop));
}
enum PropBit : std::uint32_t {
    kColorBit = 1u << (kScriptCount * kScriptPropCount), kUnderlineBit = kColorBit << 1,
    kStrikeoutBit = kColorBit << 2, kHiddenBit = kColorBit << 3, kBytesFontBit = kColorBit << 4,
};

void SetScriptProp(ScriptProps& props, ScriptProp prop, std::int32_t value) {
    switch (prop) {
        case ScriptProp::Font: props.font = value; break;
        case ScriptProp::Size: props.twips = value; break;
        case ScriptProp::Bold: props.bold = value != 0; break;
        case ScriptProp::Italic: props.italic = value != 0; break;
    }
}

void ApplyStyle(CharProps& to, const CharProps& from, std::uint32_t bits) {
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        ScriptProps& target = to.scripts[s];
        const ScriptProps& source = from.scripts[s];
        if (bits & ScriptBit(s, ScriptProp::Font)) target.font = source.font;
        if (bits & ScriptBit(s, ScriptProp::Size)) target.twips = source.twips;
        if (bits & ScriptBit(s, ScriptProp::Bold)) target.bold = source.bold;
        if (bits & ScriptBit(s, ScriptProp::Italic)) target.italic = source.italic;
    }
    if (bits & kBytesFontBit) to.bytesFont = from.bytesFont;
    if (bits & kColorBit) to.color = from.color;
    if (bits & kUnderlineBit) to.underline = from.underline;
    if (bits & kStrikeoutBit) to.strikeout = from.strikeout;
    if (bits & kHiddenBit) to.hidden = from.hidden;
}

enum class Destination : std::uint8_t { Text, Skip, FontTable, ColorTable, StyleSheet, StyleEntry };

// Which script the associated words (\ab \ai \afs \af) set: Word writes them after
// \rtlch/\ltrch for complex script and after \dbch for East Asian text (so do OpenOffice
// and LibreOffice); after \loch and \hich, \af repeats the Latin font.
enum class AssociatedTarget : std::uint8_t { Complex, EastAsian, Latin };

constexpr std::int32_t kNoStyle = -1;
std::int32_t StyleKey(std::int32_t number, bool character) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(number) * 2 + (character ? 1 : 0)) & 0x7FFFFFFF);
}

struct GroupState {
    CharProps props;
    std::uint32_t styleBits = 0;        // in a style-sheet entry: what it sets
    std::int32_t styleKey = kNoStyle;   // in a style-sheet entry: which style it defines
    Destination destination = Destination::Text;
    AssociatedTarget associated = AssociatedTarget::Complex;
    bool rightToLeft = false;
    bool skipNextGroup = false;  // after \upr: its first group is the ANSI twin of its \ud group
    std::int32_t unicodeSkip = 1;
};

// The plain words (\b \i \fs) set Latin and East Asian text, except after \rtlch, where Word
// 2002 and older write complex script's with them ("\ltrch\ab\af35 \rtlch\b\f37"). Newer Word
// always ends with \ltrch before them.
ScriptSet ScriptsOfPlainWord(const GroupState& group) {
    return group.rightToLeft ? kComplexScripts : kLatinScripts | kEastAsianScripts;
}

// The associated words (\ab \ai \afs \af) set complex script, or East Asian text after \dbch.
ScriptSet ScriptsOfAssociatedWord(const GroupState& group) {
    return group.associated == AssociatedTarget::EastAsian ? kEastAsianScripts : kComplexScripts;
}

// What one run is shown with; CharFormat is built from it only when the run is emitted.
struct RunProps {
    std::int32_t font = 0;
    std::int32_t twips = 0;
    std::int32_t color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const RunProps&) const = default;
};

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Script of a character that is not neutral; neutral ones (ASCII spaces, digits,
// punctuation) follow the run's direction.
bool IsNeutral(char16_t u) { return u < 0x80 && !((u | 0x20) >= 'a' && (u | 0x20) <= 'z'); }
Script ScriptOf(char16_t u) {
    if (u < 0x0590) return Script::Latin;
    if (u <= 0x0EFF || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF)) return Script::Complex;
    if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7AF) ||
        (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF)) {
        return Script::EastAsian;
    }
    return Script::Latin;
}

struct Font {
    std::string name;
    std::int32_t charset = kNoCharset;
    std::int32_t codePage = 0;  // \cpg; 0 when the charset decides
};

// The font table by font number. Every run's format and every piece of text's code page look
// a font up, so the small numbers writers use are a direct index; others go through a map.
class FontTable {
public:
    const Font* find(std::int32_t number) const {
        if (!isDirect(number)) {
            const auto it = others_.find(number);
            return it == others_.end() ? nullptr : &it->second;
        }
        const auto index = static_cast<std::size_t>(number);
        return index < direct_.size() && direct_[index] ? &*direct_[index] : nullptr;
    }
    Font* find(std::int32_t number) { return const_cast<Font*>(std::as_const(*this).find(number)); }

    // Makes `number` a font of its own, replacing an earlier entry of that number.
    void define(std::int32_t number) {
        if (!isDirect(number)) {
            others_[number] = Font{};
            return;
        }
        const auto index = static_cast<std::size_t>(number);
        if (index >= direct_.size()) direct_.resize(index + 1);
        direct_[index].emplace();
    }

private:
    static constexpr std::int32_t kDirectCount = 4096;
    static bool isDirect(std::int32_t number) { return number >= 0 && number < kDirectCount; }

    std::vector<std::optional<Font>> direct_;
    std::unordered_map<std::int32_t, Font> others_;
};

std::string Trimmed(std::string s) {
    const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t'; };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

class RtfReader {
public:
    RtfReader(std::string_view bytes, RunSink& sink) : tokenizer_(bytes), sink_(sink) {
        stack_.emplace_back();
        text_.reserve(256);
    }

    void read();

private:
    struct Color {
        bool automatic = true;
        std::uint32_t rgb = 0;
    };
    struct Style {
        CharProps props;
        std::uint32_t bits = 0;
    };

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
    void appendSegment(std::u16string_view units, const RunProps& props);
    void appendPendingCellTab();
    void resolveHeldSurrogate();
    void releaseHeldSurrogate(std::u16string_view units);
    void paragraphBreak();
    void emitText();

    void beginFont(std::int32_t number);
    void fontTableText(std::string_view bytes, bool escaped);
    void fontUnicodeChar(std::int32_t value);
    void decodeFontNameBytes();
    void finishFont();
    void colorTableText(std::string_view bytes);

    int codePageOf(std::int32_t font) const;
    int currentCodePage() const;
    std::int32_t resolvedFont(std::int32_t font) const { return font == kDocumentFont ? defaultFont_ : font; }
    RunProps runProps(Script script) const;
    CharFormat formatOf(const RunProps& run) const;

    RtfTokenizer tokenizer_;
    RunSink& sink_;
    CodePageDecoder decoder_;

    std::vector<GroupState> stack_;
    std::size_t skipDepth_ = 0;      // groups opened inside a skipped group
    std::size_t overflowDepth_ = 0;  // groups opened beyond kMaxGroupDepth
    bool ignorableMark_ = false;     // "\*" was the last token
    std::int32_t fallbackToSkip_ = 0;

    int documentCodePage_ = kCodePageWindowsLatin1;
    std::int32_t defaultFont_ = 0;
    std::int32_t defaultAssociatedFont_ = kDocumentFont;
    FontTable fonts_;
    std::int32_t fontInTable_ = 0;
    bool fontOpen_ = false;           // while set, fonts_ has an entry for fontInTable_
    std::string fontName_;            // bytes of the font's code page not yet decoded
    std::u16string fontNameUnits_;    // the name decoded so far, \uN included
    std::vector<Color> colors_;
    Color colorInTable_;
    std::unordered_map<std::int32_t, Style> styles_;

    std::string bytes_;  // 8-bit text not yet decoded; the state cannot change while it fills
    std::u16string decoded_;
    std::u16string text_;  // text of the run being built, all shown with textProps_
    RunProps textProps_;
    // A high surrogate from \uN waits for its low half, which takes its format, so that a
    // format change between the halves cannot split the pair.
    struct HeldSurrogate {
        char16_t unit = 0;
        RunProps props;
        bool hidden = false;
    };
    HeldSurrogate held_;
    bool cellTabPending_ = false;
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
                    emitText();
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
    emitText();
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
        child.styleBits = 0;
        child.styleKey = StyleKey(0, false);  // an entry without \s is the Normal style
    }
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
        styles_[closing.styleKey] = Style{closing.props, closing.styleBits};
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
            colors_.clear();
            colorInTable_ = Color{};
            break;
        case RtfAction::StyleSheet:
            group.destination = Destination::StyleSheet;
            break;
        case RtfAction::UnicodePair:
            group.skipNextGroup = true;
            break;
        default:  // TextGroup: field results and list labels are shown like any text
            break;
    }
}

void RtfReader::symbol(RtfAction action, std::int32_t value) {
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
            resolveHeldSurrogate();
            cellTabPending_ = true;
            break;
        case RtfAction::RowEnd:
        case RtfAction::ParagraphBreak:
            paragraphBreak();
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
            setScriptProp(ScriptsOfPlainWord(group), ScriptProp::Bold, on);
            break;
        case RtfAction::Italic:
            setScriptProp(ScriptsOfPlainWord(group), ScriptProp::Italic, on);
            break;
        case RtfAction::FontSize:
            setScriptProp(ScriptsOfPlainWord(group), ScriptProp::Size, HalfPointsToTwips(value));
            break;
        case RtfAction::Font:
            setFont(value);
            break;
        case RtfAction::AssociatedBold:
            setScriptProp(ScriptsOfAssociatedWord(group), ScriptProp::Bold, on);
            break;
        case RtfAction::AssociatedItalic:
            setScriptProp(ScriptsOfAssociatedWord(group), ScriptProp::Italic, on);
            break;
        case RtfAction::AssociatedFontSize:
            setScriptProp(ScriptsOfAssociatedWord(group), ScriptProp::Size, HalfPointsToTwips(value));
            break;
        case RtfAction::AssociatedFont:
            if (group.associated != AssociatedTarget::Latin) {
                setScriptProp(ScriptsOfAssociatedWord(group), ScriptProp::Font, value);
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
        case RtfAction::OtherStyle:  // table and section styles carry no character format we show
            if (group.destination == Destination::StyleEntry) group.styleKey = kNoStyle;
            break;
        case RtfAction::DocumentCodePage:
            if (value > 0) documentCodePage_ = value;
            break;
        case RtfAction::DefaultFont:
            defaultFont_ = value;
            break;
        case RtfAction::DefaultAssociatedFont:
            defaultAssociatedFont_ = value;
            break;
        case RtfAction::FontCharset:
            if (group.destination == Destination::FontTable && fontOpen_) fonts_.find(fontInTable_)->charset = value;
            break;
        case RtfAction::FontCodePage:
            if (group.destination == Destination::FontTable && fontOpen_) fonts_.find(fontInTable_)->codePage = value;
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
    const auto it = styles_.find(StyleKey(number, character));
    if (it != styles_.end()) ApplyStyle(top().props, it->second.props, it->second.bits);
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
        default:  // style names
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
    appendPendingCellTab();
    appendSegment(units, held.props);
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
    appendPendingCellTab();
    const bool rightToLeft = top().rightToLeft;
    const auto scriptAt = [rightToLeft](char16_t u) {
        if (IsNeutral(u)) return rightToLeft ? Script::Complex : Script::Latin;
        return ScriptOf(u);
    };
    std::size_t start = 0;
    Script script = scriptAt(units[0]);
    for (std::size_t i = 1; i < units.size(); ++i) {
        const Script next = scriptAt(units[i]);
        if (next == script) continue;
        appendSegment(units.substr(start, i - start), runProps(script));
        start = i;
        script = next;
    }
    appendSegment(units.substr(start), runProps(script));
}

void RtfReader::appendPendingCellTab() {
    if (!cellTabPending_) return;
    cellTabPending_ = false;
    appendSegment(u"\t", runProps(Script::Latin));
}

void RtfReader::appendSegment(std::u16string_view units, const RunProps& props) {
    if (!(props == textProps_)) {
        emitText();
        textProps_ = props;
    }
    text_.append(units);
}

void RtfReader::paragraphBreak() {
    resolveHeldSurrogate();
    cellTabPending_ = false;
    emitText();
    sink_.paragraphBreak(formatOf(runProps(Script::Latin)));
}

void RtfReader::emitText() {
    if (text_.empty()) return;
    sink_.text(text_, formatOf(textProps_));
    text_.clear();
}

// --- font and color tables ---

void RtfReader::beginFont(std::int32_t number) {
    finishFont();
    fontInTable_ = number;
    fonts_.define(number);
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
    decoder_.decode(fontName_, codePageOf(fontInTable_), decoded_);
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
    fonts_.find(fontInTable_)->name = Trimmed(Utf16ToUtf8(fontNameUnits_));
}

void RtfReader::colorTableText(std::string_view bytes) {
    for (const char c : bytes) {
        if (c != ';') continue;
        colors_.push_back(colorInTable_);
        colorInTable_ = Color{};
    }
}

// --- formats ---

int RtfReader::codePageOf(std::int32_t font) const {
    const Font* entry = fonts_.find(resolvedFont(font));
    if (entry == nullptr) return documentCodePage_;
    if (entry->codePage > 0) return entry->codePage;
    return CodePageForCharset(entry->charset, documentCodePage_);
}

int RtfReader::currentCodePage() const {
    return codePageOf(top().props.bytesFont);
}

// A complex-script or East Asian font left unset is the Latin one (for complex script, \adeff
// first).
RunProps RtfReader::runProps(Script script) const {
    const CharProps& p = top().props;
    const ScriptProps& shown = p.of(script);
    RunProps run{resolvedFont(p.of(Script::Latin).font), shown.twips, p.color, shown.bold, shown.italic,
                 p.underline, p.strikeout};
    if (shown.font != kDocumentFont) {
        run.font = shown.font;
    } else if (script == Script::Complex && defaultAssociatedFont_ != kDocumentFont) {
        run.font = defaultAssociatedFont_;
    }
    return run;
}

CharFormat RtfReader::formatOf(const RunProps& run) const {
    CharFormat format;
    const Font* font = fonts_.find(run.font);
    if (font == nullptr || font->name.empty()) font = fonts_.find(defaultFont_);
    if (font != nullptr && !font->name.empty()) format.family = font->name;
    format.heightTwips = run.twips;
    format.bold = run.bold;
    format.italic = run.italic;
    format.underline = run.underline;
    format.strikeout = run.strikeout;
    // Index 0, an index past the table and an entry without components are all automatic.
    if (run.color > 0 && static_cast<std::size_t>(run.color) < colors_.size() &&
        !colors_[static_cast<std::size_t>(run.color)].automatic) {
        format.autoColor = false;
        format.rgb = colors_[static_cast<std::size_t>(run.color)].rgb;
    }
    return format;
}

}  // namespace

void ReadRtf(std::string_view bytes, RunSink& sink) {
    RtfReader(bytes, sink).read();
}

bool LooksLikeRtf(std::string_view bytes) {
    return bytes.starts_with("{\\rtf");
}

}  // namespace tagwright
