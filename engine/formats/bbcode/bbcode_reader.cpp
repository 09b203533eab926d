// SPDX-License-Identifier: MIT
#include "formats/bbcode/bbcode_reader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "formats/bbcode/bbcode_vocabulary.h"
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
            return close + 1;
        }
        return i + 1;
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

bool IsBlock(StructureTag tag) {
    return tag == StructureTag::Align || tag == StructureTag::Heading || tag == StructureTag::List ||
           tag == StructureTag::OpenItem || tag == StructureTag::ClosedItem || tag == StructureTag::Table;
}

// Writes the runs with the formats and the structure of the tags open around them. Block tags
// stand on lines of their own, as a forum shows them: one that opens after text on its line, or
// text that follows one closed on its line, begins a new paragraph. The cells of a table row
// share a line, a tab between them, as every reader of the documents gives them.
class RunWriter {
public:
    RunWriter(RunSink& sink, std::int32_t baseSizePoints) : sink_(sink) {
        base_.heightTwips = baseSizePoints * 20;
        format_ = base_;
    }

    void text(std::u16string_view units) {
        if (units.empty() || betweenCells()) {
            return;
        }
        if (breakOwed_) {
            paragraphBreak();
        }
        syncStructure();
        sink_.text(units, format_);
        paragraphHasText_ = true;
    }
    void paragraphBreak() {
        if (!paragraphHasText_) {
            syncStructure();
        }
        sink_.paragraphBreak(format_);
        startParagraph();
        lineHasCell_ = false;
    }
    // `selfTarget`: the text a link whose text is its target encloses.
    void open(const TagEffect& effect, std::string selfTarget) {
        const StructureTag tag = effect.structure;
        if (IsBlock(tag) && paragraphHasText_) {
            paragraphBreak();
        }
        if (tag == StructureTag::OpenItem) {
            return;  // it only begins its item's line
        }
        if (tag == StructureTag::Table) {
            tables_.push_back({nextTable_++});
        } else if (tag == StructureTag::Row && !tables_.empty()) {
            if (lineHasCell_) {
                paragraphBreak();
            }
            ++tables_.back().row;
            tables_.back().column = -1;
        } else if (tag == StructureTag::Cell && !tables_.empty()) {
            if (++tables_.back().column > 0) {
                // The tab belongs to the cell in front of it, whose record is already out.
                syncLink();
                sink_.text(u"\t", format_);
                sink_.cellBoundary();
                startParagraph();
            }
            lineHasCell_ = true;
        }
        active_.push_back({&effect, tag == StructureTag::SelfLink ? std::move(selfTarget) : effect.link});
        update();
    }
    bool inList() const {
        return std::any_of(active_.begin(), active_.end(), [](const Active& open) { return open.effect->structure == StructureTag::List; });
    }
    void close(const TagEffect& effect) {
        active_.erase(std::find_if(active_.begin(), active_.end(), [&](const Active& open) { return open.effect == &effect; }));
        if (effect.structure == StructureTag::Table && !tables_.empty()) {
            tables_.pop_back();
        }
        breakOwed_ = breakOwed_ || (IsBlock(effect.structure) && paragraphHasText_);
        update();
    }

private:
    struct Active {
        const TagEffect* effect;
        std::string link;
    };
    struct OpenTable {
        std::int32_t index;
        std::int32_t row = -1;
        std::int32_t column = -1;
    };

    // Text inside a row and outside its cells is the layout between them, which no forum shows.
    bool betweenCells() const {
        for (auto open = active_.rbegin(); open != active_.rend(); ++open) {
            const StructureTag tag = open->effect->structure;
            if (tag == StructureTag::Cell || tag == StructureTag::Table) return false;
            if (tag == StructureTag::Row) return true;
        }
        return false;
    }

    void startParagraph() {
        paragraphHasText_ = false;
        breakOwed_ = false;
        sentBlock_ = ParagraphFormat{};
    }

    void syncLink() {
        if (link_ != sentLink_) {
            sink_.link(link_);
            sentLink_ = link_;
        }
    }

    // The link and the paragraph's record go out before the text they hold; a break keeps the
    // link open, so a link reopened on the next line goes on across it.
    void syncStructure() {
        syncLink();
        if (!(block_ == sentBlock_)) {
            sink_.paragraphFormat(block_);
            sentBlock_ = block_;
        }
    }

    // Styles add up; the innermost color, size, font, link and block tags win; lists nest.
    void update() {
        format_ = base_;
        block_ = ParagraphFormat{};
        link_.clear();
        TFontStyles styles = 0;
        for (const Active& open : active_) {
            const TagEffect& effect = *open.effect;
            styles |= effect.styles;
            if (effect.color) {
                format_.foreground = *effect.color == clWindowText ? Color::Automatic()
                                                                   : Color::Rgb(static_cast<std::uint32_t>(*effect.color));
            }
            if (effect.heightTwips) {
                format_.heightTwips = *effect.heightTwips;
            }
            if (effect.family) {
                format_.family = *effect.family;
            }
            switch (effect.structure) {
                case StructureTag::Link:
                case StructureTag::SelfLink: link_ = open.link; break;
                case StructureTag::Align: block_.align = effect.block.align; break;
                case StructureTag::Heading: block_.heading = effect.block.heading; break;
                case StructureTag::List:
                    block_.list.kind = effect.block.list.kind;
                    block_.list.style = effect.block.list.style;
                    ++block_.list.level;
                    break;
                case StructureTag::Cell:
                    if (!tables_.empty()) {
                        block_.cell = TableCell{.table = tables_.back().index, .row = tables_.back().row, .column = tables_.back().column};
                    }
                    break;
                default: break;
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
    ParagraphFormat block_;
    std::string link_;
    std::vector<Active> active_;
    std::vector<OpenTable> tables_;
    std::int32_t nextTable_ = 0;
    ParagraphFormat sentBlock_;
    std::string sentLink_;
    bool paragraphHasText_ = false;
    bool breakOwed_ = false;
    bool lineHasCell_ = false;
};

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
            writer.open(effect, effect.structure == StructureTag::SelfLink ? EnclosedText(tagged, found.marks, m) : std::string());
        } else {
            writer.close(found.effects[found.marks[mark.partner].effect]);
        }
    }
    writer.text(tagged.substr(textStart));
}

}  // namespace tagwright
