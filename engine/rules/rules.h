// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/char_format.h"
#include "rules/rule_values.h"
#include "rules/tag_template.h"

namespace tagwright {

class Memo;

// One formatting rule; the classic fields first, in this order. Its kind and value are read
// from the rules file once, into the fields the kind uses.
struct TTextToFind {
    bool IsOpen = false;
    RuleKind Kind = RuleKind::Color;
    std::string TagName;  // UTF-8, used as it stands between the brackets
    TFontStyles Style = 0;   // #Format: the whole style set; #Style: the styles it must contain
    TColor Color = 0;        // #Color
    std::int32_t Size = 0;   // #Size: the size; #AnySize: the base size unless BodySize
    std::vector<TColor> ExcludedColors{};  // #AnyColor, #AnyBackground: colors left untagged
    bool BodySize = false;                 // #AnySize: the base is the document's body size
    TagTemplate Template{};                // #AnyColor, #AnyBackground, #AnySize, #Link, #Font, named #Quote and #Code: TagName with its fields
    LinkTarget Link = LinkTarget::Any;     // #Link
    Alignment Align = Alignment::Left;     // #Align
    std::int32_t Level = 0;                // #Heading: 1 to kHeadingLevels
    ListStyle List{};                      // #List
    ItemForm Item = ItemForm::Open;        // #ListItem
    TablePart Part = TablePart::Table;     // #Table
    BlockNaming Naming = BlockNaming::Plain;  // #Quote, #Code
    std::vector<std::string> Families{};   // #Font: the families it leaves untagged, trimmed
    std::string Family{};                  // #FontMap: the family it maps to TagName, trimmed
};

// How a forum counts the length of a post: Unicode characters, UTF-8 bytes, or characters
// once & < > " are written as their HTML entities (5, 4, 4 and 6 characters).
enum class PostUnit : std::uint8_t { Characters, Bytes, HtmlCharacters };

// The longest post a forum takes; a count of 0 means none is known.
struct PostLimit {
    std::int64_t count = 0;
    PostUnit unit = PostUnit::Characters;

    bool operator==(const PostLimit&) const = default;
};

// What a forum's heading draws itself: inside a heading that a #Heading rule tags, the
// character rules that tag it tag nothing. Both by default: forums' headings are drawn bold and
// large, and rules files written before the option relied on that.
struct HeadingShows {
    bool bold = true;   // the #Format and #Style rules that ask for bold
    bool size = true;   // the #Size and #AnySize rules

    bool operator==(const HeadingShows&) const = default;
};

// The "#Option" groups of a rules file; each default is the classic behaviour.
struct RuleOptions {
    bool nested = false;       // Nesting: nested, or crossing
    bool closeByName = false;  // Closing: name ("[/" + text up to "=" or a blank + "]"), or whole
    bool trim = false;         // Whitespace: trim, or keep
    std::string escape{};      // Escape: written for each "[" of the document; empty: none
    // Markup: the tag names (lowercase) the forum reads; when given, only a "[" that starts
    // one of them is escaped.
    std::vector<std::string> markup{};
    PostLimit postLimit{};     // PostLimit: the forum's longest post
    // TagLimit: the most opening tags of one name the forum reads in a post (0: no limit);
    // the scan writes no character tag of a name past it.
    std::int64_t tagLimit = 0;
    // CellSeparator: written between the cells of a table row when no #Table rule exists.
    std::string cellSeparator{};
    // FontNames: ascii (a #Font tag names only families of ASCII letters, digits, blanks, - and
    // _, for forums whose pattern takes no more), or any.
    bool asciiFontNames = false;
    // HeadingShows: bold, size, both separated by a comma (the default), or nothing.
    HeadingShows headingShows{};
    // LinkStyle: forum (the color and underline of the document's link look go untagged
    // inside a link, as the forum draws links its own way), or document.
    bool forumLinkStyle = false;
    // PostBackground: the forum's post backgrounds, colors separated by commas. Text the
    // document shows on a background that no #AnyBackground rule carries keeps its color only
    // where that reads on each of them; none: every color is written.
    std::vector<TColor> postBackgrounds{};
    // BlankLines: spacing (the empty lines the document's layout shows: runs of empty lines
    // made one, none at either end, one behind a paragraph set apart by spacing), or keep.
    bool blankLinesBySpacing = false;

    bool operator==(const RuleOptions&) const = default;
};

// The rule table with the options read along with it: both come from one rules file and are
// replaced together (clear() resets the options too).
class TTextsToFind : public std::vector<TTextToFind> {
public:
    using std::vector<TTextToFind>::vector;

    void clear() {
        std::vector<TTextToFind>::clear();
        options = {};
    }

    RuleOptions options;
};

// A mark that is a tag's whole name in a forum's list items: phpBB's and MyBB's "[*]", SMF's
// item codes "[*]", "[@]", "[+]", "[#]" (and the letters "[x]", "[o]", "[0]").
constexpr bool IsMarkupMark(char unit) { return unit == '*' || unit == '@' || unit == '+' || unit == '#'; }

inline constexpr const char* kRulesFileName = "Format.ini";

// The style of a "#Format" rule whose value is neither "Bold" nor "Italic": a bit that no
// character's style set has, so the rule never matches. (The empty set would instead tag every
// unstyled character, which a mistyped value almost never means.)
inline constexpr TFontStyles kUnknownFormatStyle = 0x80;
static_assert((kUnknownFormatStyle & (fsBold | fsItalic | fsUnderline | fsStrikeOut)) == 0);

// Reads the rules file into `memo` and appends its rules to `table`, in file order, setting
// the options its #Option groups name. A failure throws and keeps the rules appended before
// it; a fault in a group of the newer kinds throws ERulesError naming the path's file name.
void LoadRules(Memo& memo, TTextsToFind& table, const std::string& path = kRulesFileName);

// The same from lines already in `memo`; `fileName` is what ERulesError messages name.
void ParseRules(const Memo& memo, TTextsToFind& table, const std::string& fileName = kRulesFileName);

// Whether the scan needs more than the classic walk: a rule of the newer kinds or an option.
bool UsesExtensions(const TTextsToFind& table);

// Whether a rule is of a kind that tags the document's structure (links, paragraphs, tables,
// fonts) rather than characters' formats.
bool IsStructureKind(RuleKind kind);

}  // namespace tagwright
