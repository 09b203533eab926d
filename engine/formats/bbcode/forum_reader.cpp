// SPDX-License-Identifier: MIT
#include "formats/bbcode/forum_reader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "formats/bbcode/forum_grammar.h"
#include "formats/bbcode/run_writer.h"
#include "formats/bbcode/smf_cut_paste.h"
#include "formats/bbcode/smf_empty_pairs.h"
#include "text/ascii_case.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// s9e's Parser::$maxFixingCost: how many open tags phpBB passes while closing tags before it
// stops opening them again.
constexpr std::size_t kMaxFixingCost = 10000;

// A tag, a line break or a dropped piece of the post; the text between tokens is plain.
// Positions and indexes in 32 bits keep a post's million tokens small.
struct Token {
    static constexpr std::uint32_t kNoCloser = ~std::uint32_t{0};
    enum class Kind : std::uint8_t { Break, Open, Close, Dropped };
    Kind kind;
    bool matched = false;                         // Open or Close: the forum reads it as a tag
    bool implied = false;                         // an SMF item code's list, taken where the item is in none
    StructureTag structure = StructureTag::None;  // a matched Close: what it closes
    std::uint32_t start;
    std::uint32_t end;
    std::uint32_t tag = 0;                 // Open: its index in the tags; Close: its name's
    std::uint32_t closer = kNoCloser;      // a matched Open: its closing token; none at the end of the post
};

bool IsLineBreak(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

// What SMF's post holds in front of a "[0]" it reads as an item code: a ";" (also the end of
// the entities of ", ', &, <, >, a no-break space and a tab), a blank, or the ">" of a line's <br>.
bool TakesZeroItemAfter(char16_t unit) {
    return std::u16string_view(u";&\"'<> \t\n\u00A0").find(unit) != std::u16string_view::npos;
}

// Whether SMF's list goes on past the line break that ends at `at`: the blanks, no-break spaces
// and line breaks after it end in a "[" (parse_bbc's "(<br>|&nbsp;|\s|\[)+").
bool ListGoesOnAfter(std::u16string_view post, std::size_t at) {
    const std::size_t next = post.find_first_not_of(std::u16string_view(u" \t\r\n\v\f\u00A0["), at);
    return next != at && post[(next == std::u16string_view::npos ? post.size() : next) - 1] == u'[';
}

// Finds "[/name]" in any letter case. Each name's search goes on from where its last one
// stopped, so a post with many unclosed escape tags is still read once.
class ClosingFinder {
public:
    explicit ClosingFinder(std::u16string_view post) : post_(post) {}

    std::size_t find(const std::u16string& name, std::size_t from) {
        Found& found = found_[name];
        if (found.at != kNone && found.at >= from) return found.at;
        if (found.at == kNone && found.searchedFrom != kNone && found.searchedFrom <= from) return kNone;
        for (std::size_t at = post_.find(u"[/", from); at != std::u16string_view::npos; at = post_.find(u"[/", at + 1)) {
            if (matchesAt(name, at + 2)) {
                found.at = at;
                return at;
            }
        }
        found = Found{kNone, from};
        return kNone;
    }

private:
    struct Found {
        std::size_t at = kNone;
        std::size_t searchedFrom = kNone;
    };

    bool matchesAt(const std::u16string& name, std::size_t at) const {
        if (at + name.size() >= post_.size() || post_[at + name.size()] != u']') return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (LowerAscii(post_[at + i]) != name[i]) return false;
        }
        return true;
    }

    std::u16string_view post_;
    std::unordered_map<std::u16string, Found> found_;
};

class Reader {
public:
    Reader(std::u16string_view post, const ForumGrammar& grammar) : post_(post), grammar_(grammar), closings_(post) {}

    void read(RunSink& sink, std::int32_t bodyPoints) {
        tokenize();
        pair();
        write(sink, bodyPoints);
    }

private:
    // The tags, breaks and dropped pieces, from left to right; a "[" that starts no tag the
    // forum reads is text.
    void tokenize() {
        for (std::size_t i = post_.find_first_of(u"[\r\n"); i < post_.size(); i = post_.find_first_of(u"[\r\n", i)) {
            i = readAt(i);
        }
    }

    std::size_t readAt(std::size_t i) {
        if (IsLineBreak(post_[i])) {
            if (i == itemsEndAt_) closeItemLine();
            return add(Token::Kind::Break, i, post_.substr(i).starts_with(u"\r\n") ? i + 2 : i + 1);
        }
        const std::size_t close = post_.find_first_of(u"[]\r\n", i + 1);
        if (close == std::u16string_view::npos || post_[close] != u']') {
            return i + 1;
        }
        const std::u16string_view text = post_.substr(i + 1, close - i - 1);
        if (text.starts_with(u'/')) {
            const std::optional<std::u16string> name = grammar_.closing(text.substr(1));
            if (!name) return i + 1;
            if (name->starts_with(u'/')) return add(Token::Kind::Dropped, i, close + 1);  // phpBB's [/*]
            add(Token::Kind::Close, i, close + 1);
            tokens_.back().tag = static_cast<std::uint32_t>(nameIndex(*name));
            return close + 1;
        }
        const std::size_t tag = tagIndex(text);
        if (tag == kNone) {
            return i + 1;
        }
        if (tags_[tag].role == TagRole::Verbatim) {
            return readVerbatim(tag, i, close + 1);
        }
        if (tags_[tag].role == TagRole::Item && grammar_.itemCodesAreImplicitItems()) {
            return readItemCode(tag, i, close + 1);
        }
        add(Token::Kind::Open, i, close + 1);
        tokens_.back().tag = static_cast<std::uint32_t>(tag);
        return close + 1;
    }

    // The tag of an opening tag's text, read by the grammar once for each different text; none
    // when the forum shows it as text.
    std::size_t tagIndex(std::u16string_view text) {
        if (const auto known = tagByText_.find(text); known != tagByText_.end()) {
            return known->second;
        }
        std::optional<ForumTag> tag = grammar_.opening(text);
        const std::size_t index = tag ? tags_.size() : kNone;
        if (tag) {
            tagNames_.push_back(nameIndex(tag->name));
            tags_.push_back(std::move(*tag));
        }
        tagByText_.try_emplace(std::u16string(text), index);
        return index;
    }

    // An escape's or a code block's content is text, tags and all; without a closing tag the
    // opening one is text, but where tags left open run to the end (phpBB, SMF) a code block
    // does too. A code block's tags are a pair already, which pairing leaves alone.
    std::size_t readVerbatim(std::size_t tag, std::size_t start, std::size_t contentStart) {
        const std::u16string& name = tags_[tag].name;
        const bool code = tags_[tag].effect.structure == StructureTag::Code;
        std::size_t closing = closings_.find(name, contentStart);
        if (closing == kNone && !(code && tags_[tag].closedByEnd)) {
            return start + 1;
        }
        add(code ? Token::Kind::Open : Token::Kind::Dropped, start, contentStart);
        tokens_.back().matched = code;
        tokens_.back().tag = static_cast<std::uint32_t>(tag);
        if (code && grammar_.codeDropsLeadingBlanks()) {
            const std::size_t tabsEnd = std::min(post_.find_first_not_of(u'\t', contentStart), closing);
            const std::size_t blanksEnd = std::min(post_.find_first_not_of(std::u16string_view(u"\n\r\0\v ", 5), tabsEnd), closing);
            if (blanksEnd > tabsEnd) add(Token::Kind::Dropped, tabsEnd, blanksEnd);
            contentStart = blanksEnd;
        }
        for (std::size_t i = post_.find_first_of(u"\r\n", contentStart); i < closing; i = post_.find_first_of(u"\r\n", i)) {
            i = add(Token::Kind::Break, i, post_.substr(i).starts_with(u"\r\n") ? i + 2 : i + 1);
        }
        if (closing == kNone) return post_.size();  // the code block runs to the end
        const std::size_t end = add(code ? Token::Kind::Close : Token::Kind::Dropped, closing, closing + name.size() + 3);
        tokens_.back().matched = code;
        return end;
    }

    // SMF's item code: the list it opens where it is in no list or item (taken or left when
    // pairing), the item, and the "[/li]" and "[/list]" SMF writes in front of the line break
    // that ends it when that comes before any "[/" (the first item of a line adds them for the
    // others); else SMF moves the item's end to its list's. A "[0]" behind text other than the
    // forum's separators is text.
    std::size_t readItemCode(std::size_t tag, std::size_t start, std::size_t end) {
        const bool zero = post_[start + 1] == u'0';
        const bool behindTag = !tokens_.empty() && tokens_.back().end == start &&
                               (tokens_.back().kind == Token::Kind::Open || tokens_.back().kind == Token::Kind::Close);
        // At the start, SMF's look behind the post wraps round to its last character.
        if (zero && !behindTag && !TakesZeroItemAfter(start == 0 ? post_.back() : post_[start - 1])) {
            return start + 1;
        }
        add(Token::Kind::Open, start, start);
        tokens_.back().tag = static_cast<std::uint32_t>(tagIndex(u"list"));
        tokens_.back().implied = true;
        add(Token::Kind::Open, start, end);
        tokens_.back().tag = static_cast<std::uint32_t>(tag);
        if (itemsEndAt_ == kNone || itemsEndAt_ < end) {
            const std::size_t lineEnd = nextFrom(nextBreak_, end, [&] { return post_.find_first_of(u"\r\n", end); });
            if (lineEnd != kNone && lineEnd < nextFrom(nextClosing_, end, [&] { return post_.find(u"[/", end); })) {
                itemsEndAt_ = lineEnd;
                listGoesOn_ = ListGoesOnAfter(post_, lineEnd);
                return end;
            }
        }
        itemsEndingWithList_.insert(tokens_.size() - 1);
        return end;
    }

    // Where a search from `from` finds its text (kNone for nowhere), searched again only once
    // `from` has passed the last place found, so that the searches of a post's item codes read
    // it once.
    template <typename Search>
    static std::size_t nextFrom(std::size_t& found, std::size_t from, Search search) {
        if (found < from) found = search();
        return found;
    }

    void closeItemLine() {
        for (const std::u16string_view name : {std::u16string_view(u"li"), std::u16string_view(u"list")}) {
            if (name == u"list" && listGoesOn_) break;
            add(Token::Kind::Close, itemsEndAt_, itemsEndAt_);
            tokens_.back().tag = static_cast<std::uint32_t>(nameIndex(std::u16string(name)));
        }
        itemsEndAt_ = kNone;
    }

    std::size_t add(Token::Kind kind, std::size_t start, std::size_t end) {
        tokens_.push_back(
            Token{.kind = kind, .start = static_cast<std::uint32_t>(start), .end = static_cast<std::uint32_t>(end)});
        return end;
    }

    std::size_t nameIndex(const std::u16string& name) {
        return names_.try_emplace(name, names_.size()).first->second;
    }

    // Pairs the tags as the forum does. Each open tag is pushed and popped once, and a closing
    // tag finds the latest open tag of its name at once, so pairing is linear however deep the
    // tags nest; the tags phpBB reopens are bounded by its fixing budget.
    void pair() {
        position_.assign(tokens_.size(), 0);
        std::unordered_map<std::size_t, std::vector<std::size_t>> openByName;  // SameName and FirstClose tags
        std::size_t codeOpen = kNone;  // code blocks do not nest: their content is text
        for (std::size_t t = 0; t < tokens_.size(); ++t) {
            Token& token = tokens_[t];
            if (token.kind == Token::Kind::Open && !token.implied && grammar_.itemCodesAreImplicitItems()) {
                closeListsWithout(t);
            }
            if (token.kind == Token::Kind::Open && token.matched) {
                codeOpen = t;  // a code block, paired when it was read
            } else if (token.kind == Token::Kind::Open && grammar_.itemCodesAreImplicitItems() &&
                       (token.implied || tags_[token.tag].role == TagRole::Item)) {
                pairItemCode(t);
            } else if (token.kind == Token::Kind::Close && token.matched) {
                closeAt(t, std::exchange(codeOpen, kNone));
            } else if (token.kind == Token::Kind::Open) {
                const ForumTag& tag = tags_[token.tag];
                if (tag.role == TagRole::Item) {
                    token.matched = true;
                    continue;
                }
                const std::size_t name = tagNames_[token.tag];
                const bool isLink = tag.effect.structure == StructureTag::Link || tag.effect.structure == StructureTag::SelfLink;
                if (isLink && openLinks_ > 0) {
                    continue;  // no link inside a link, as a page cannot hold one: it is text
                }
                openedByName_.resize(std::max(openedByName_.size(), name + 1));
                if (++openedByName_[name] > grammar_.tagLimit()) {
                    continue;  // past the forum's limit of tags of one name: text
                }
                if (tag.pairing == Pairing::Stack) {
                    push(t, name);
                } else {
                    std::vector<std::size_t>& open = openByName[name];
                    if (tag.pairing == Pairing::FirstClose && !open.empty()) continue;  // text
                    open.push_back(t);
                }
                openLinks_ += isLink ? 1 : 0;
            } else if (token.kind == Token::Kind::Close) {
                const std::size_t name = token.tag;
                if (const auto open = openByName.find(name); open != openByName.end() && !open->second.empty()) {
                    closeAt(t, open->second.back());
                    open->second.pop_back();
                } else {
                    closeOnStack(t, name);
                }
            }
        }
        if (codeOpen != kNone) closeAt(kNone, codeOpen);
        for (const std::size_t open : stack_) {
            if (tags_[tokens_[open].tag].closedByEnd) closeAt(kNone, open);
        }
        for (const auto& [name, open] : openByName) {
            for (const std::size_t tag : open) {
                if (tags_[tokens_[tag].tag].closedByEnd) closeAt(kNone, tag);
            }
        }
    }

    // An SMF item code closes the item it is in; its list opens where it is in no list or item.
    // Neither closes the character tags around it, as SMF's explicit blocks do.
    void pairItemCode(std::size_t t) {
        const StructureTag inside = stack_.empty() ? StructureTag::None : tags_[tokens_[stack_.back()].tag].effect.structure;
        if (tokens_[t].implied) {
            if (inside != StructureTag::List && inside != StructureTag::ClosedItem) push(t, tagNames_[tokens_[t].tag], false);
            return;
        }
        if (inside == StructureTag::ClosedItem) closeInnermost(t);
        push(t, tagNames_[tokens_[t].tag], false);
    }

    // A tag in a list outside its items closes the list, but for an explicit list's own lists
    // (SMF's require_children); an item code's list has nothing but items.
    void closeListsWithout(std::size_t t) {
        const StructureTag opening = tags_[tokens_[t].tag].effect.structure;
        while (!stack_.empty() && opening != StructureTag::ClosedItem) {
            const Token& list = tokens_[stack_.back()];
            if (tags_[list.tag].effect.structure != StructureTag::List || (opening == StructureTag::List && !list.implied)) break;
            closeInnermost(t);
        }
    }

    void closeInnermost(std::size_t close) {
        if (tags_[tokens_[stack_.back()].tag].blockLevel) blocks_.pop_back();
        closeAt(close, stack_.back());
        stack_.pop_back();
    }

    void push(std::size_t open, std::size_t name, bool closesCharacterTags = true) {
        if (tags_[tokens_[open].tag].blockLevel && closesCharacterTags) {
            // SMF closes the character tags open inside the innermost block, so that a block
            // is never inside them (parse_bbc), and opens none of them again.
            const std::size_t outside = blocks_.empty() ? 0 : blocks_.back() + 1;
            for (std::size_t i = stack_.size(); i > outside; --i) closeAt(open, stack_[i - 1]);
            stack_.resize(std::min(stack_.size(), outside));
        }
        position_[open] = static_cast<std::uint32_t>(stack_.size());
        if (tags_[tokens_[open].tag].blockLevel) blocks_.push_back(stack_.size());
        stack_.push_back(open);
        openByName_.resize(std::max(openByName_.size(), name + 1));
        openByName_[name].push_back(open);
    }

    // A closing tag closes the latest open tag of its name and the tags inside it; phpBB opens
    // its formatting tags among them again behind it (s9e Parser::processEndTag, autoReopen),
    // while its fixing budget lasts; SMF leaves a closing tag that would close a block from
    // inside it as text (parse_bbc). A closing tag with no open tag of its name is text.
    void closeOnStack(std::size_t close, std::size_t name) {
        if (name >= openByName_.size()) return;
        std::vector<std::size_t>& named = openByName_[name];
        while (!named.empty() && tokens_[named.back()].matched) named.pop_back();  // closed inside another
        if (named.empty()) return;
        const std::size_t target = named.back();
        const std::size_t at = position_[target];
        if (!tags_[tokens_[target].tag].blockLevel && !blocks_.empty() && blocks_.back() > at) return;
        named.pop_back();
        fixingCost_ += stack_.size() - 1 - at;
        bool keepReopening = fixingCost_ < kMaxFixingCost;
        std::vector<std::size_t> reopened;
        for (std::size_t i = stack_.size() - 1; i > at; --i) {
            const std::size_t inside = stack_[i];
            if (keepReopening && tags_[tokens_[inside].tag].reopens) {
                reopened.push_back(inside);
                continue;
            }
            keepReopening = false;
            if (tags_[tokens_[inside].tag].blockLevel) blocks_.pop_back();
            closeAt(close, inside);
        }
        if (tags_[tokens_[target].tag].blockLevel) blocks_.pop_back();
        closeAt(close, target);
        stack_.resize(at);
        for (auto open = reopened.rbegin(); open != reopened.rend(); ++open) {
            position_[*open] = static_cast<std::uint32_t>(stack_.size());
            stack_.push_back(*open);
        }
    }

    void closeAt(std::size_t close, std::size_t open) {
        // An SMF item whose end went to its list's shows no end of its own at a closing tag:
        // what follows stays on its line, in the item, until the list ends.
        const bool endsWithList = close != kNone && tokens_[close].kind == Token::Kind::Close &&
                                  itemsEndingWithList_.contains(open);
        tokens_[open].matched = true;
        tokens_[open].closer = close == kNone ? Token::kNoCloser : static_cast<std::uint32_t>(close);
        const StructureTag structure = tags_[tokens_[open].tag].effect.structure;
        openLinks_ -= structure == StructureTag::Link || structure == StructureTag::SelfLink ? 1 : 0;
        if (close != kNone && tokens_[close].kind == Token::Kind::Close) {
            tokens_[close].matched = true;
            tokens_[close].structure = tags_[tokens_[open].tag].effect.structure;
        }
        if (!endsWithList) closeOrder_.push_back({close, open});
    }

    // A forum drops the line breaks that only lay out a list, a table, a quotation or a code
    // block: behind a list's, a table's, a row's, a quotation's or a code block's opening tag,
    // behind a row's, a cell's or a closed item's closing tag, and in front of a list's, a
    // quotation's or a code block's closing tag after text (the closing tag ends the item or
    // the block's last line).
    bool layoutBreak(std::size_t t, bool afterText) const {
        const auto isLayout = [](StructureTag tag) {
            return tag == StructureTag::List || tag == StructureTag::Table || tag == StructureTag::Row ||
                   tag == StructureTag::Quote || tag == StructureTag::Code;
        };
        const auto endsWithLine = [](StructureTag tag) {
            return tag == StructureTag::List || tag == StructureTag::Quote || tag == StructureTag::Code;
        };
        if (t > 0 && tokens_[t - 1].end == tokens_[t].start) {
            const Token& before = tokens_[t - 1];
            if (before.kind == Token::Kind::Open && before.matched && isLayout(tags_[before.tag].effect.structure)) return true;
            if (before.kind == Token::Kind::Close && before.matched &&
                (before.structure == StructureTag::Row || before.structure == StructureTag::Cell ||
                 before.structure == StructureTag::ClosedItem)) return true;
        }
        if (afterText && t + 1 < tokens_.size() && tokens_[t + 1].start == tokens_[t].end) {
            const Token& after = tokens_[t + 1];
            if (after.kind == Token::Kind::Close && after.matched && endsWithLine(after.structure)) return true;
        }
        return false;
    }

    void write(RunSink& sink, std::int32_t bodyPoints) {
        RunWriter writer(sink, bodyPoints, grammar_.wrapsListTextInItem());
        std::vector<RunWriter::Handle> opened(tokens_.size(), RunWriter::kNoTag);  // of each open tag
        std::vector<RunWriter::Handle> spans;  // MyBB's open tags that are spans in its HTML, innermost last
        std::size_t next = 0;  // in the closings, which come in the order of the tokens that close
        std::size_t textStart = 0;
        for (std::size_t t = 0; t < tokens_.size(); ++t) {
            const Token& token = tokens_[t];
            const bool isTag = token.kind == Token::Kind::Open || token.kind == Token::Kind::Close;
            if (isTag && !token.matched) {
                continue;  // stays in the text that goes out before the next token
            }
            writer.text(post_.substr(textStart, token.start - textStart));
            textStart = token.end;
            // What this token closes: its partner and the tags inside it, or for SMF's block
            // tags the character tags around it.
            for (; next < closeOrder_.size() && closeOrder_[next].first == t; ++next) {
                const std::size_t open = closeOrder_[next].second;
                // A page's closing </span> ends the innermost span, whichever MyCode opened it.
                const bool span = tags_[tokens_[open].tag].spanInHtml && !spans.empty();
                writer.close(span ? spans.back() : opened[open]);
                if (span) spans.pop_back();
            }
            switch (token.kind) {
                case Token::Kind::Break:
                    if (!layoutBreak(t, writer.paragraphHasText())) writer.paragraphBreak();
                    break;
                case Token::Kind::Dropped:
                case Token::Kind::Close: break;
                case Token::Kind::Open: {
                    const TagEffect& effect = tags_[token.tag].effect;
                    if (effect.structure == StructureTag::OpenItem && !writer.inList()) {
                        writer.text(post_.substr(token.start, token.end - token.start));  // an item outside a list is text
                        break;
                    }
                    opened[t] = writer.open(effect, tags_[token.tag].role == TagRole::Content ? ownTarget(t) : std::string());
                    if (tags_[token.tag].spanInHtml) spans.push_back(opened[t]);
                    break;
                }
            }
        }
        writer.text(post_.substr(textStart));
    }

    // A link's own text as the forum shows it, its target: the tags inside left out.
    std::string ownTarget(std::size_t open) const {
        const std::size_t end = tokens_[open].closer == Token::kNoCloser ? post_.size() : tokens_[tokens_[open].closer].start;
        std::u16string text;
        std::size_t from = tokens_[open].end;
        for (std::size_t t = open + 1; t < tokens_.size() && tokens_[t].start < end; ++t) {
            const Token& token = tokens_[t];
            const bool isTag = token.kind == Token::Kind::Open || token.kind == Token::Kind::Close;
            if (isTag && !token.matched) continue;
            text += post_.substr(from, token.start - from);
            from = token.end;
        }
        text += post_.substr(from, end - from);
        const std::string target = Utf16ToUtf8(text);
        return tags_[tokens_[open].tag].name == u"email" ? "mailto:" + target : target;
    }

    std::u16string_view post_;
    const ForumGrammar& grammar_;
    ClosingFinder closings_;
    // The line break in front of which SMF's item codes close their item (and their list
    // unless it goes on), while the tokens have not reached it.
    std::size_t itemsEndAt_ = kNone;
    bool listGoesOn_ = false;
    std::unordered_set<std::size_t> itemsEndingWithList_;
    std::size_t nextBreak_ = 0;  // the last line break and "[/" found behind an item code
    std::size_t nextClosing_ = 0;
    std::vector<Token> tokens_;
    std::vector<ForumTag> tags_;         // each different opening tag once
    std::vector<std::size_t> tagNames_;  // of each tag, the index of its name
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    std::unordered_map<std::u16string, std::size_t, TextHash, std::equal_to<>> tagByText_;
    std::unordered_map<std::u16string, std::size_t> names_;
    std::vector<std::pair<std::size_t, std::size_t>> closeOrder_;  // (closing token or none, opening token)
    std::int32_t openLinks_ = 0;  // links open while pairing: each link's own text is read once
    // The open tags of a forum that pairs by a stack, outermost first; each one's place in it;
    // the open ones of each name (those closed inside another dropped when met); the places of
    // the open block-level tags.
    std::vector<std::size_t> stack_;
    std::vector<std::uint32_t> position_;
    std::vector<std::vector<std::size_t>> openByName_;
    std::vector<std::size_t> blocks_;
    std::size_t fixingCost_ = 0;
    std::vector<std::size_t> openedByName_;  // the opening tags of each name met while pairing
};

}  // namespace

void ReadForumPost(std::u16string_view post, std::string_view dialect, std::int32_t bodyPoints, RunSink& sink) {
    const ForumGrammar grammar(dialect, bodyPoints);
    if (dialect != "smf") {
        Reader(post, grammar).read(sink, bodyPoints);
        return;
    }
    // SMF keeps the post without its empty pairs, and shows it with plain quotes.
    std::u16string shown = MayHoldSmfEmptyPair(post) ? WithoutSmfEmptyPairs(post) : std::u16string(post);
    if (MayHoldSmfCutPaste(shown)) shown = WithSmfCutPasteReplaced(shown);
    Reader(shown, grammar).read(sink, bodyPoints);
}

}  // namespace tagwright
