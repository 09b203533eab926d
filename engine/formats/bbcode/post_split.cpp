// SPDX-License-Identifier: MIT
#include "formats/bbcode/post_split.h"

#include <array>
#include <optional>

#include "errors.h"
#include "formats/bbcode/bbcode_vocabulary.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// What one byte adds to a post's length: a character starts at its first byte; a forum that
// counts its text with HTML escaped counts the entity of & < > ".
std::int64_t ByteLength(char byte, PostUnit unit) {
    if (unit == PostUnit::Bytes) return 1;
    if (IsContinuationByte(byte)) return 0;
    if (unit == PostUnit::HtmlCharacters) {
        if (byte == '&') return 5;
        if (byte == '<' || byte == '>') return 4;
        if (byte == '"') return 6;
    }
    return 1;
}

// A piece of the tagged text that no cut goes through: a tag, an escaped bracket, or one character.
// An item marker ("[*]") opens a list item that no tag closes.
struct Piece {
    enum class Kind : std::uint8_t { Character, Open, Close, Escape, Item };
    Kind kind;
    std::size_t start;
    std::size_t end;
};

// Where a post may end: behind a paragraph break, behind a blank, behind any other piece but an
// opening tag or an item marker (which would leave an empty pair or item); in this order of preference.
enum class CutKind : std::uint8_t { Break, Blank, Other, None };

class PostSplitter {
public:
    PostSplitter(std::string_view tagged, const TTextsToFind& rules, std::int32_t bodyPoints, PostLimit limit)
        : tagged_(tagged), rules_(rules), limit_(limit) {
        readPieces(BBCodeVocabulary(rules, bodyPoints));
    }

    std::vector<Post> posts() {
        std::vector<Post> result;
        std::vector<std::string_view> open;  // the tags open where the post starts, outermost first
        for (std::size_t start = 0; start < pieces_.size();) {
            Post post;
            for (const std::string_view tag : open) post.reopened += "[" + std::string(tag) + "]";
            const std::size_t cut = cutFor(start, open, PostLength(post.reopened, limit_.unit));
            const std::size_t from = pieces_[start].start;
            const std::size_t to = cut < pieces_.size() ? pieces_[cut].start : tagged_.size();
            post.text = tagged_.substr(from, to - from);
            replay(start, cut, open);
            if (cut < pieces_.size()) {
                for (auto tag = open.rbegin(); tag != open.rend(); ++tag) post.closed += closing(*tag);
            }
            result.push_back(std::move(post));
            start = cut;
        }
        return result;
    }

private:
    // A code block's content is characters up to its closing tag: the rules write neither tags
    // nor escapes inside it.
    void readPieces(const BBCodeVocabulary& vocabulary) {
        const std::string& escape = rules_.options.escape;
        std::vector<std::string_view> open;
        std::string codeClosing;  // the closing tag of the code block the text is in, if any
        for (std::size_t i = 0; i < tagged_.size();) {
            const std::size_t start = i;
            Piece::Kind kind = Piece::Kind::Character;
            if (!codeClosing.empty()) {
                if (tagged_.substr(i).starts_with(codeClosing)) {
                    kind = Piece::Kind::Close;
                    open.pop_back();
                    i += codeClosing.size();
                    codeClosing.clear();
                }
            } else if (!escape.empty() && tagged_.substr(i).starts_with(escape)) {
                kind = Piece::Kind::Escape;
                i += escape.size();
            } else if (const std::optional<std::string_view> inner = bracketed(i)) {
                if (inner->starts_with('/') && !open.empty() && inner->substr(1) == closingName(open.back())) {
                    kind = Piece::Kind::Close;
                    open.pop_back();
                } else if (const std::optional<TagEffect> effect = inner->starts_with('/') ? std::nullopt : vocabulary.opening(Utf8ToUtf16(*inner))) {
                    kind = effect->structure == StructureTag::OpenItem ? Piece::Kind::Item : Piece::Kind::Open;
                    if (kind == Piece::Kind::Open) open.push_back(*inner);
                    if (effect->structure == StructureTag::Code) codeClosing = closing(*inner);
                }
                if (kind != Piece::Kind::Character) i += inner->size() + 2;
            }
            if (kind == Piece::Kind::Character) {
                for (++i; i < tagged_.size() && IsContinuationByte(tagged_[i]);) ++i;
            }
            pieces_.push_back({kind, start, i});
        }
    }

    // The text between "[" at i and the next "]", when no other bracket or break comes first.
    std::optional<std::string_view> bracketed(std::size_t i) const {
        if (tagged_[i] != '[') return std::nullopt;
        const std::size_t close = tagged_.find_first_of("[]\n", i + 1);
        if (close == std::string_view::npos || tagged_[close] != ']') return std::nullopt;
        return tagged_.substr(i + 1, close - i - 1);
    }

    std::string_view closingName(std::string_view opening) const {
        return rules_.options.closeByName ? opening.substr(0, opening.find_first_of("= \t")) : opening;
    }
    std::string closing(std::string_view opening) const { return "[/" + std::string(closingName(opening)) + "]"; }

    std::string_view textOf(const Piece& piece) const { return tagged_.substr(piece.start, piece.end - piece.start); }

    CutKind cutBehind(const Piece& piece) const {
        if (piece.kind == Piece::Kind::Open || piece.kind == Piece::Kind::Item) return CutKind::None;
        const std::string_view text = textOf(piece);
        if (text == "\n") return CutKind::Break;
        if (text == " " || text == "\t" || text == "\u00A0") return CutKind::Blank;
        return CutKind::Other;
    }

    // The tags open behind `piece`, given those open in front of it.
    void follow(const Piece& piece, std::vector<std::string_view>& open) const {
        if (piece.kind == Piece::Kind::Open) open.push_back(textOf(piece).substr(1, piece.end - piece.start - 2));
        if (piece.kind == Piece::Kind::Close) open.pop_back();
    }

    void replay(std::size_t from, std::size_t to, std::vector<std::string_view>& open) const {
        for (std::size_t p = from; p < to; ++p) follow(pieces_[p], open);
    }

    std::int64_t closingLength(const std::vector<std::string_view>& open) const {
        std::int64_t length = 0;
        for (const std::string_view tag : open) length += PostLength(closing(tag), limit_.unit);
        return length;
    }

    // Where the post that starts at piece `start` ends: the piece behind its last one, or the
    // end when the rest fits. `used` is the length of the tags reopened in front.
    std::size_t cutFor(std::size_t start, std::vector<std::string_view> open, std::int64_t used) const {
        std::array<std::size_t, 3> best{0, 0, 0};  // per CutKind, the furthest cut that fits; 0: none
        for (std::size_t p = start; p < pieces_.size(); ++p) {
            used += PostLength(textOf(pieces_[p]), limit_.unit);
            follow(pieces_[p], open);
            if (used > limit_.count) {
                for (const std::size_t cut : best) {
                    if (cut != 0) return cut;
                }
                throw Exception("a post limit of " + std::to_string(limit_.count) +
                                " cannot hold one character with the tags around it");
            }
            // A cut in front of a closing tag would open that tag again around nothing.
            const bool closingNext = p + 1 < pieces_.size() && pieces_[p + 1].kind == Piece::Kind::Close;
            const CutKind kind = closingNext ? CutKind::None : cutBehind(pieces_[p]);
            if (kind != CutKind::None && used + closingLength(open) <= limit_.count) best[static_cast<std::size_t>(kind)] = p + 1;
        }
        return pieces_.size();
    }

    std::string_view tagged_;
    const TTextsToFind& rules_;
    PostLimit limit_;
    std::vector<Piece> pieces_;
};

}  // namespace

std::int64_t PostLength(std::string_view text, PostUnit unit) {
    std::int64_t length = 0;
    for (const char byte : text) length += ByteLength(byte, unit);
    return length;
}

std::vector<Post> SplitIntoPosts(std::string_view tagged, const TTextsToFind& rules, std::int32_t bodyPoints,
                                        PostLimit limit) {
    return PostSplitter(tagged, rules, bodyPoints, limit).posts();
}

}  // namespace tagwright
