// SPDX-License-Identifier: MIT
#include "formats/rtf/rtf_structure_writer.h"

#include <algorithm>

#include "text/text_codec.h"

namespace tagwright::rtf {
namespace {

constexpr std::int32_t kIndentTwips = 360;     // a list level's indent and its label's hang
constexpr std::int32_t kQuoteIndentTwips = 720;  // each quotation's indent, on both sides
// The paragraph styles of quotations and code, after the headings' \s1 to \s9, with Word's
// names for them, which the document readers read back.
constexpr std::int32_t kQuoteStyle = 11;
constexpr std::int32_t kCodeStyle = 12;

// \levelnfc: 0 decimal, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter, 23 bullet.
std::int32_t LevelNumberFormat(const ListMembership& level) {
    if (level.kind == ListKind::Bullet) return 23;
    switch (level.style) {
        case NumberStyle::UpperRoman:
            return 1;
        case NumberStyle::LowerRoman:
            return 2;
        case NumberStyle::UpperLetter:
            return 3;
        case NumberStyle::LowerLetter:
            return 4;
        case NumberStyle::Decimal:
            break;
    }
    return 0;
}

// One \listlevel: a bullet, or the level's number followed by a dot ("%N." in \leveltext, its
// length first, then the level as a placeholder byte).
void AppendLevel(std::string& out, std::size_t index, const ListMembership& level) {
    const std::int32_t format = LevelNumberFormat(level);
    AppendControl(out, "{\\listlevel\\levelnfc", format);
    AppendControl(out, "\\levelnfcn", format);
    AppendControl(out, "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat", level.start);
    if (level.kind == ListKind::Bullet) {
        out += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
    } else {
        out += "{\\leveltext\\'02\\'0";
        out += static_cast<char>('0' + index);
        out += ".;}{\\levelnumbers\\'01;}";
    }
    AppendControl(out, "\\fi-", kIndentTwips);
    AppendControl(out, "\\li", kIndentTwips * 2 * static_cast<std::int64_t>(index + 1));
    out += '}';
}

}  // namespace

std::int32_t ListWriter::itemNumber(const ListMembership& paragraph) {
    const ListMembership item = paragraph.ofList();  // a paragraph that continues an item is in its list
    const auto level = static_cast<std::size_t>(std::clamp<std::int32_t>(item.level, 1, kLevels) - 1);
    if (!open_ || (lists_.back()[level] && *lists_.back()[level] != item)) {
        lists_.emplace_back();
        open_ = true;
    }
    lists_.back()[level] = item;
    return static_cast<std::int32_t>(lists_.size());
}

std::string ListWriter::tables() const {
    if (lists_.empty()) return {};
    std::string out = "{\\*\\listtable";
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        const auto id = static_cast<std::int64_t>(list + 1);
        AppendControl(out, "\n{\\list\\listtemplateid", id);
        for (std::size_t index = 0; index < kLevels; ++index) {
            ListMembership level = lists_[list][index].value_or(ListMembership{});
            AppendLevel(out, index, level);
        }
        AppendControl(out, "\\listid", id);
        out += '}';
    }
    out += "}\n{\\*\\listoverridetable";
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        const auto id = static_cast<std::int64_t>(list + 1);
        AppendControl(out, "{\\listoverride\\listid", id);
        AppendControl(out, "\\listoverridecount0\\ls", id);
        out += '}';
    }
    out += "}\n";
    return out;
}

std::string ParagraphWords(const ParagraphFormat& format, std::int32_t listNumber, std::int32_t depth) {
    std::string words;
    if (format.heading > 0) {
        AppendControl(words, "\\s", format.heading);
    } else if (format.isCode()) {
        AppendControl(words, "\\s", kCodeStyle);
    } else if (format.inQuote()) {
        AppendControl(words, "\\s", kQuoteStyle);
    }
    if (depth > 0) words += "\\intbl";
    if (depth > 1) AppendControl(words, "\\itap", depth);
    static constexpr const char* kAlignWords[] = {"", "\\qc", "\\qr", "\\qj"};
    words += kAlignWords[static_cast<int>(format.align)];
    if (format.spaceBeforeTwips > 0) AppendControl(words, "\\sb", format.spaceBeforeTwips);
    if (format.spaceAfterTwips > 0) AppendControl(words, "\\sa", format.spaceAfterTwips);
    if (format.heading > 0) AppendControl(words, "\\outlinelevel", format.heading - 1);
    const std::int64_t quoteIndent = kQuoteIndentTwips * static_cast<std::int64_t>(format.quotes.size());
    if (format.inList()) {
        AppendControl(words, "\\ls", listNumber);
        AppendControl(words, "\\ilvl", format.list.level - 1);
        AppendControl(words, "\\fi-", kIndentTwips);
        AppendControl(words, "\\li", quoteIndent + kIndentTwips * 2 * static_cast<std::int64_t>(format.list.level));
    } else if (quoteIndent > 0) {
        AppendControl(words, "\\li", quoteIndent);
    }
    if (quoteIndent > 0) AppendControl(words, "\\ri", quoteIndent);
    return words;
}

bool NamesStyle(std::string_view words) { return words.starts_with("\\s") && words.size() > 2 && words[2] >= '0' && words[2] <= '9'; }

std::string StyleSheet(const std::set<std::int32_t>& headingLevels, bool quotes, bool code) {
    if (headingLevels.empty() && !quotes && !code) return {};
    std::string out = "{\\stylesheet{\\s0 Normal;}";
    for (const std::int32_t level : headingLevels) {
        AppendControl(out, "{\\s", level);
        AppendControl(out, "\\outlinelevel", level - 1);
        AppendControl(out, " heading ", level);
        out += ";}";
    }
    if (quotes) {
        AppendControl(out, "{\\s", kQuoteStyle);
        AppendControl(out, "\\li", kQuoteIndentTwips);
        AppendControl(out, "\\ri", kQuoteIndentTwips);
        out += " Quote;}";
    }
    if (code) {
        AppendControl(out, "{\\s", kCodeStyle);
        out += " HTML Preformatted;}";
    }
    out += "}\n";
    return out;
}

}  // namespace tagwright::rtf

namespace tagwright {

std::string RtfStructureWriter::wordsFor(const ParagraphFormat& format, std::int32_t depth) {
    if (format.heading > 0) headingLevels_.insert(format.heading);
    quotes_ = quotes_ || (format.heading == 0 && !format.isCode() && format.inQuote());
    code_ = code_ || (format.heading == 0 && format.isCode());
    std::int32_t listNumber = 0;
    inListItem_ = format.inList();
    if (format.inList()) {
        listNumber = lists_.itemNumber(format.list);
    } else {
        lists_.endList();
    }
    return rtf::ParagraphWords(format, listNumber, depth);
}

void RtfStructureWriter::writeWords(const std::string& words) {
    if (words == words_ && !restateWords_) {
        return;
    }
    restateWords_ = false;
    closeLink();
    body_ += "\\pard";
    // \pard alone leaves a heading's style on in some readers' table cells: \s0 ends it.
    if (rtf::NamesStyle(words_) && !rtf::NamesStyle(words)) body_ += "\\s0";
    body_ += words;
    body_ += ' ';
    words_ = words;
}

void RtfStructureWriter::link(std::string_view target) {
    if (target == link_) {
        return;
    }
    closeLink();
    link_ = target;
}

void RtfStructureWriter::openLink() {
    if (link_.empty() || linkOpen_) {
        return;
    }
    linkFormat_ = chars_.state();
    body_ += "{\\field{\\*\\fldinst HYPERLINK ";
    std::string_view target = link_;
    if (target.starts_with('#')) {
        body_ += "\\\\l ";  // an anchor in the document
        target.remove_prefix(1);
    }
    body_ += '"';
    for (const char16_t unit : Utf8ToUtf16(target)) {
        if (unit == u'"' || unit == u'\\') {
            chars_.write(u"\\");  // the field's own escape
        }
        chars_.write(std::u16string_view(&unit, 1));
    }
    body_ += "\"}{\\fldrslt ";
    linkOpen_ = true;
}

void RtfStructureWriter::closeLink() {
    if (!linkOpen_) {
        return;
    }
    body_ += "}}";
    chars_.restore(linkFormat_);
    linkOpen_ = false;
}

void RtfStructureWriter::writeLabel(std::u16string_view units) {
    if (!inListItem_) {
        chars_.write(units);
        return;
    }
    body_ += "{\\listtext ";
    chars_.write(units);
    body_ += '}';
}

std::string RtfStructureWriter::tables() const { return rtf::StyleSheet(headingLevels_, quotes_, code_) + lists_.tables(); }

}  // namespace tagwright
