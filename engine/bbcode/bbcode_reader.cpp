// SPDX-License-Identifier: MIT
#include "bbcode/bbcode_reader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "bbcode/bbcode_vocabulary.h"

namespace tagwright {
namespace {

// A piece of the tagged text. Tags are matched before any text goes out, so that an opening tag
// never closed, and a closing tag that closes nothing, go out as the text they are.
struct Token {
    enum class Kind : std::uint8_t { Text, Bracket, Break, Open, Close };
    Kind kind;
    std::size_t start;
    std::size_t end;
    TagEffect effect;  // of an Open
    // The token of the tag this one opens or closes; none for an unmatched tag, which is text.
    std::size_t partner = kNoPartner;
    static constexpr std::size_t kNoPartner = static_cast<std::size_t>(-1);

    bool isMatchedTag() const { return partner != kNoPartner; }
};

bool IsLineBreak(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

// The closing tag's text for `opening`: "[/" + the opening text up to its first "=" or blank;
// a closing tag of the whole opening text is accepted too, as rules that close that way write it.
std::u16string_view TagName(std::u16string_view opening) {
    return opening.substr(0, opening.find_first_of(u"= \t"));
}

class Tokenizer {
public:
    Tokenizer(std::u16string_view tagged, const BBCodeVocabulary& vocabulary)
        : tagged_(tagged), vocabulary_(vocabulary) {}

    std::vector<Token> tokens() {
        std::u16string specials = u"[\r\n";
        const std::u16string& escape = vocabulary_.escape();
        if (!escape.empty()) {
            specials += escape.front();
        }
        std::size_t i = 0;
        while (i < tagged_.size()) {
            const std::size_t next = std::min(tagged_.find_first_of(specials, i), tagged_.size());
            if (next > i) {
                add(Token::Kind::Text, i, next);
            }
            i = next;
            if (i < tagged_.size()) {
                i = readSpecial(i);
            }
        }
        return std::move(tokens_);
    }

private:
    // Reads what starts at the special unit at i; returns where the next piece starts.
    std::size_t readSpecial(std::size_t i) {
        const std::u16string& escape = vocabulary_.escape();
        if (!escape.empty() && tagged_.substr(i).starts_with(escape)) {
            add(Token::Kind::Bracket, i, i + escape.size());
            return i + escape.size();
        }
        if (IsLineBreak(tagged_[i])) {
            const std::size_t end = tagged_.substr(i).starts_with(u"\r\n") ? i + 2 : i + 1;
            add(Token::Kind::Break, i, end);
            return end;
        }
        if (tagged_[i] == u'[') {
            const std::size_t close = tagged_.find_first_of(u"[]\r\n", i + 1);
            if (close != std::u16string_view::npos && tagged_[close] == u']') {
                const std::u16string_view text = tagged_.substr(i + 1, close - i - 1);
                if (text.starts_with(u'/')) {
                    add(Token::Kind::Close, i, close + 1);
                    return close + 1;
                }
                if (const std::optional<TagEffect> effect = vocabulary_.opening(text)) {
                    add(Token::Kind::Open, i, close + 1).effect = *effect;
                    return close + 1;
                }
            }
        }
        add(Token::Kind::Text, i, i + 1);
        return i + 1;
    }

    Token& add(Token::Kind kind, std::size_t start, std::size_t end) {
        return tokens_.emplace_back(Token{kind, start, end, {}, Token::kNoPartner});
    }

    std::u16string_view tagged_;
    const BBCodeVocabulary& vocabulary_;
    std::vector<Token> tokens_;
};

// Pairs every closing tag with the latest open tag it closes, crossing or not. Open tags are
// listed under both texts a closing tag may give, so a closing tag finds its partner at once.
void MatchTags(std::u16string_view tagged, std::vector<Token>& tokens) {
    std::unordered_map<std::u16string_view, std::vector<std::size_t>> openByClosing;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        Token& token = tokens[t];
        if (token.kind == Token::Kind::Open) {
            const std::u16string_view opening = tagged.substr(token.start + 1, token.end - token.start - 2);
            openByClosing[TagName(opening)].push_back(t);
            if (TagName(opening) != opening) {
                openByClosing[opening].push_back(t);
            }
        } else if (token.kind == Token::Kind::Close) {
            const auto candidates = openByClosing.find(tagged.substr(token.start + 2, token.end - token.start - 3));
            if (candidates == openByClosing.end()) {
                continue;
            }
            std::vector<std::size_t>& open = candidates->second;
            // Tags closed under their other text are dropped here.
            while (!open.empty() && tokens[open.back()].isMatchedTag()) {
                open.pop_back();
            }
            if (!open.empty()) {
                tokens[open.back()].partner = t;
                token.partner = open.back();
                open.pop_back();
            }
        }
    }
}

class RunWriter {
public:
    RunWriter(RunSink& sink, std::int32_t baseSizePoints) : sink_(sink) {
        base_.heightTwips = baseSizePoints * 20;
        format_ = base_;
    }

    void text(std::u16string_view units) { pending_ += units; }
    void paragraphBreak() {
        flush();
        sink_.paragraphBreak(format_);
    }
    void open(const TagEffect& effect) {
        flush();
        active_.push_back(&effect);
        update();
    }
    void close(const TagEffect& effect) {
        flush();
        active_.erase(std::find(active_.begin(), active_.end(), &effect));
        update();
    }
    void flush() {
        if (!pending_.empty()) {
            sink_.text(pending_, format_);
            pending_.clear();
        }
    }

private:
    // Styles add up; the innermost color and size tags win.
    void update() {
        format_ = base_;
        TFontStyles styles = 0;
        for (const TagEffect* effect : active_) {
            styles |= effect->styles;
            if (effect->color) {
                format_.autoColor = *effect->color == clWindowText;
                format_.rgb = format_.autoColor ? 0 : static_cast<std::uint32_t>(*effect->color) & 0x00FFFFFFu;
            }
            if (effect->heightTwips) {
                format_.heightTwips = *effect->heightTwips;
            }
        }
        format_.bold = (styles & fsBold) != 0;
        format_.italic = (styles & fsItalic) != 0;
        format_.underline = (styles & fsUnderline) != 0;
        format_.strikeout = (styles & fsStrikeOut) != 0;
    }

    RunSink& sink_;
    CharFormat base_;
    CharFormat format_;
    std::vector<const TagEffect*> active_;
    std::u16string pending_;
};

}  // namespace

void ReadBBCode(std::u16string_view tagged, const TTextsToFind& rules, std::int32_t baseSizePoints, RunSink& sink) {
    const BBCodeVocabulary vocabulary(rules, baseSizePoints);
    std::vector<Token> tokens = Tokenizer(tagged, vocabulary).tokens();
    MatchTags(tagged, tokens);
    RunWriter writer(sink, baseSizePoints);
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::Break) {
            writer.paragraphBreak();
        } else if (token.kind == Token::Kind::Bracket) {
            writer.text(u"[");
        } else if (token.kind == Token::Kind::Open && token.isMatchedTag()) {
            writer.open(token.effect);
        } else if (token.kind == Token::Kind::Close && token.isMatchedTag()) {
            writer.close(tokens[token.partner].effect);
        } else {
            writer.text(tagged.substr(token.start, token.end - token.start));
        }
    }
    writer.flush();
}

}  // namespace tagwright
