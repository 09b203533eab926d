// SPDX-License-Identifier: MIT
#include "formats/bbcode/bbcode_reader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "formats/bbcode/bbcode_vocabulary.h"
#include "formats/bbcode/run_writer.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

// A tag, an escaped "[" or a line break of the tagged text; the text between marks is plain.
// Tags are matched before any text goes out, so that an opening tag never closed, and a closing
// tag that closes nothing, go out as the text they are.
struct Mark {
    enum class Kind : std::uint8_t { Bracket, Break, Open, Close };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Kind kind;
    std::size_t start;
    std::size_t end;
    std::size_t effect = kNone;   // of an Open: its index in the effects
    std::size_t partner = kNone;  // of a tag: the mark it opens or closes; none when unmatched

    bool isMatchedTag() const { return partner != kNone; }
};

struct Marks {
    std::vector<Mark> marks;
    std::vector<TagEffect> effects;
};

bool IsLineBreak(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

// The closing tag's text for `opening`: "[/" + the opening text up to its first "=" or blank;
// a closing tag of the whole opening text is accepted too, as rules that close that way write it.
std::u16string_view TagName(std::u16string_view opening) {
    return opening.substr(0, opening.find_first_of(u"= \t"));
}

class Scanner {
public:
    Scanner(std::u16string_view tagged, const BBCodeVocabulary& vocabulary)
        : tagged_(tagged), vocabulary_(vocabulary) {}

    Marks marks() {
        std::u16string specials = u"[\r\n";
        if (!vocabulary_.escape().empty()) {
            specials += vocabulary_.escape().front();
        }
        // Room for a mark at every "[" and line break, so the list never moves while it grows.
        result_.marks.reserve(static_cast<std::size_t>(std::count_if(
            tagged_.begin(), tagged_.end(), [](char16_t unit) { return unit == u'[' || IsLineBreak(unit); })));
        for (std::size_t i = tagged_.find_first_of(specials); i < tagged_.size(); i = tagged_.find_first_of(specials, i)) {
            i = readMark(i);
        }
        return std::move(result_);
    }

private:
    // Reads what starts at the special unit at i; returns where the scan goes on.
    std::size_t readMark(std::size_t i) {
        const std::u16string& escape = vocabulary_.escape();
        if (!escape.empty() && tagged_.substr(i).starts_with(escape)) {
            return add(Mark::Kind::Bracket, i, i + escape.size());
        }
        if (IsLineBreak(tagged_[i])) {
            return add(Mark::Kind::Break, i, tagged_.substr(i).starts_with(u"\r\n") ? i + 2 : i + 1);
        }
        if (tagged_[i] != u'[') {
            return i + 1;
        }
        const std::size_t close = tagged_.find_first_of(u"[]\r\n", i + 1);
        if (close == std::u16string_view::npos || tagged_[close] != u']') {
            return i + 1;
        }
        const std::u16string_view text = tagged_.substr(i + 1, close - i - 1);
        if (text.starts_with(u'/')) {
            return add(Mark::Kind::Close, i, close + 1);
        }
        if (const std::optional<TagEffect> effect = vocabulary_.opening(text)) {
            result_.effects.push_back(*effect);
            add(Mark::Kind::Open, i, close + 1);
            result_.marks.back().effect = result_.effects.size() - 1;
            return effect->structure == StructureTag::Code ? readCode(text, close + 1) : close + 1;
        }
        return i + 1;
    }

    // A code block's content is its text as it stands, up to its closing tag: only its line
    // breaks are marks. Without a closing tag the opening one is text.
    std::size_t readCode(std::u16string_view opening, std::size_t contentStart) {
        const std::u16string closing = u"[/" + std::u16string(TagName(opening)) + u"]";
        std::size_t end = tagged_.find(closing, contentStart);
        if (end == std::u16string_view::npos) {
            end = tagged_.find(u"[/" + std::u16string(opening) + u"]", contentStart);
            if (end == std::u16string_view::npos) return contentStart;
        }
        for (std::size_t i = tagged_.find_first_of(u"\r\n", contentStart); i < end; i = tagged_.find_first_of(u"\r\n", i)) {
            i = add(Mark::Kind::Break, i, tagged_.substr(i).starts_with(u"\r\n") ? i + 2 : i + 1);
        }
        const std::size_t closeEnd = tagged_.find(u']', end) + 1;
        return add(Mark::Kind::Close, end, closeEnd);
    }

    std::size_t add(Mark::Kind kind, std::size_t start, std::size_t end) {
        result_.marks.push_back(Mark{kind, start, end});
        return end;
    }

    std::u16string_view tagged_;
    const BBCodeVocabulary& vocabulary_;
    Marks result_;
};

bool IsOpenItem(const Mark& mark, const std::vector<TagEffect>& effects) {
    return mark.kind == Mark::Kind::Open && effects[mark.effect].structure == StructureTag::OpenItem;
}

// Pairs every closing tag with the latest open tag it closes, crossing or not. Open tags are
// listed under both texts a closing tag may give, so a closing tag finds its partner at once.
// A list item without a closing tag ("[*]") is its own partner: it needs none.
void MatchTags(std::u16string_view tagged, Marks& found) {
    std::vector<Mark>& marks = found.marks;
    std::unordered_map<std::u16string_view, std::vector<std::size_t>> openByClosing;
    for (std::size_t m = 0; m < marks.size(); ++m) {
        Mark& mark = marks[m];
        if (IsOpenItem(mark, found.effects)) {
            mark.partner = m;
        } else if (mark.kind == Mark::Kind::Open) {
            const std::u16string_view opening = tagged.substr(mark.start + 1, mark.end - mark.start - 2);
            openByClosing[TagName(opening)].push_back(m);
            if (TagName(opening) != opening) {
                openByClosing[opening].push_back(m);
            }
        } else if (mark.kind == Mark::Kind::Close) {
            const auto candidates = openByClosing.find(tagged.substr(mark.start + 2, mark.end - mark.start - 3));
            if (candidates == openByClosing.end()) {
                continue;
            }
            std::vector<std::size_t>& open = candidates->second;
            // Tags closed under their other text are dropped here.
            while (!open.empty() && marks[open.back()].isMatchedTag()) {
                open.pop_back();
            }
            if (!open.empty()) {
                marks[open.back()].partner = m;
                mark.partner = open.back();
                open.pop_back();
            }
        }
    }
}

// The text between a matched opening tag and its closing tag as the forum shows it: the tags
// inside left out, escapes as "[".
std::string EnclosedText(std::u16string_view tagged, const std::vector<Mark>& marks, std::size_t open) {
    const std::size_t end = marks[marks[open].partner].start;
    std::u16string text;
    std::size_t from = marks[open].end;
    for (std::size_t m = open + 1; m < marks.size() && marks[m].start < end; ++m) {
        const Mark& mark = marks[m];
        const bool isTag = mark.kind == Mark::Kind::Open || mark.kind == Mark::Kind::Close;
        if (isTag && !mark.isMatchedTag()) {
            continue;
        }
        text += tagged.substr(from, mark.start - from);
        text += mark.kind == Mark::Kind::Bracket ? u"[" : u"";
        from = mark.end;
    }
    text += tagged.substr(from, end - from);
    return Utf16ToUtf8(text);
}

}  // namespace

void ReadBBCode(std::u16string_view tagged, const TTextsToFind& rules, std::int32_t baseSizePoints, RunSink& sink) {
    const BBCodeVocabulary vocabulary(rules, baseSizePoints);
    Marks found = Scanner(tagged, vocabulary).marks();
    MatchTags(tagged, found);
    RunWriter writer(sink, baseSizePoints);
    std::vector<RunWriter::Handle> opened(found.marks.size(), RunWriter::kNoTag);  // of each open tag
    std::size_t textStart = 0;
    for (std::size_t m = 0; m < found.marks.size(); ++m) {
        const Mark& mark = found.marks[m];
        const bool unmatchedTag = (mark.kind == Mark::Kind::Open || mark.kind == Mark::Kind::Close) && !mark.isMatchedTag();
        if (unmatchedTag) {
            continue;  // stays in the text that goes out before the next mark
        }
        writer.text(tagged.substr(textStart, mark.start - textStart));
        textStart = mark.end;
        if (mark.kind == Mark::Kind::Break) {
            writer.paragraphBreak();
        } else if (mark.kind == Mark::Kind::Bracket) {
            writer.text(u"[");
        } else if (mark.kind == Mark::Kind::Open) {
            const TagEffect& effect = found.effects[mark.effect];
            if (effect.structure == StructureTag::OpenItem && !writer.inList()) {
                writer.text(tagged.substr(mark.start, mark.end - mark.start));  // an item outside a list is text
                continue;
            }
            opened[m] = writer.open(effect, effect.structure == StructureTag::SelfLink ? EnclosedText(tagged, found.marks, m) : std::string());
        } else {
            writer.close(opened[mark.partner]);
        }
    }
    writer.text(tagged.substr(textStart));
}

}  // namespace tagwright
