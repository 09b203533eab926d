// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/bbcode/tag_effect.h"

namespace tagwright {

// How a forum finds the closing tag of an opening one.
enum class Pairing : std::uint8_t {
    Stack,       // a closing tag closes the latest open tag of its name and every tag inside it
    FirstClose,  // the opening tag pairs with the next closing tag of its name; an opening tag
                 // of that name in between is text (a shortest regular-expression match)
    SameName,    // the latest open tag of its name, without closing the tags inside it
};

// What a tag name of the forum does.
enum class TagRole : std::uint8_t {
    Format,    // gives its text an effect; pairs with its closing tag
    Item,      // an open list item: needs no closing tag; SMF's item codes are implicit [li]s,
               // which open a list of their own outside one and close at their line's end
    Verbatim,  // its content is text, tags and all, up to its closing tag (noparse, code)
    Content,   // a link whose target is its own text as the forum shows it ([url]x[/url])
    Ignored,   // a closing tag the forum drops without showing it ([/*])
};

// One tag of a post as the forum reads it.
struct ForumTag {
    TagRole role = TagRole::Format;
    TagEffect effect{};
    std::u16string name;  // lower case: what its closing tag names
    Pairing pairing = Pairing::Stack;
    bool closedByEnd = false;  // left open, it runs to the end of the post; else it is text
    bool reopens = false;      // closed by a closing tag of a tag around it, it opens again behind
    bool blockLevel = false;   // a closing tag of a character tag inside it cannot close it
    bool spanInHtml = false;   // MyBB writes it as a <span>, which the page closes innermost first
};

// The default tags of one preset forum, as its own parser reads them: names in any letter
// case, every value form it accepts, its sizes on its own scale against its body text.
class ForumGrammar {
public:
    enum class Kind : std::uint8_t;

    // `dialect` as --dialect names the forum; `bodyPoints` the size the forum's body text is
    // read as. An unknown name throws Exception "unknown forum 'x' (phpbb, ...)".
    ForumGrammar(std::string_view dialect, std::int32_t bodyPoints);

    // The tag whose text between the brackets is `text` (without a leading "/"), or nothing
    // when the forum shows it as text.
    std::optional<ForumTag> opening(std::u16string_view text) const;
    // The lower-case name of the closing tag "[/text]", or nothing when the forum has no such tag.
    std::optional<std::u16string> closing(std::u16string_view text) const;

    // How many opening tags of one name a post may hold; the forum shows those beyond as text.
    // phpBB's s9e/TextFormatter keeps 5000 of each (Configurator/Items/Tag.php, tagLimit).
    std::size_t tagLimit() const { return forum_ == "phpbb" ? 5000 : static_cast<std::size_t>(-1); }
    // Whether text in a list before its first item (or a list right inside it) is wrapped in an
    // item of its own: phpBB's LIST creates an LI child (s9e's createChild), MyBB's list parser
    // makes an <li> of what stands before the first [*] (mycode_parse_list).
    bool wrapsListTextInItem() const { return forum_ == "phpbb" || forum_ == "mybb"; }
    // Whether item codes are SMF's implicit [li]s ("Item codes are complicated buggers" in
    // parse_bbc): outside a list or an item one opens a list; an item runs to its line's end,
    // where its list closes too unless the next line past blanks begins with "[", or, where a
    // "[/" comes first, as far as the tags around it; a tag other than an item between a list's
    // items closes the list.
    bool itemCodesAreImplicitItems() const { return forum_ == "smf"; }
    // Whether a code block drops the line breaks and spaces at its start behind its first tabs,
    // as MyBB's does ("^(\t*)(\n|\r|\0|\x0B| )*" in mycode_parse_code).
    bool codeDropsLeadingBlanks() const { return forum_ == "mybb"; }

private:
    struct Entry {
        Kind kind;
        std::int32_t parameter;
        TagRole role;
        Pairing pairing;
    };

    // How a tag's value was written: after "=", in quotes, or as SMF's attribute "type=".
    struct ValueForm {
        bool given = false;
        bool quoted = false;
        bool attribute = false;
    };
    std::optional<TagEffect> effectOf(const Entry& entry, std::u16string_view name, std::u16string_view value,
                                      ValueForm form) const;
    // The author a quotation's tag names: its value after "=" (quoted or not), or the author
    // attribute, without what the forum's notation adds to it (a post's number, a date).
    std::string quoteAuthor(std::u16string_view value, bool attributes) const;
    std::optional<std::int32_t> sizeTwips(std::string_view value) const;

    std::string forum_;
    std::int32_t bodyTwips_;
    bool closesAtEnd_ = false;
    std::unordered_map<std::u16string, Entry> tags_;
};

}  // namespace tagwright
