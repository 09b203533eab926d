// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/rich_text.h"
#include "support/document_builder.h"
#include "support/rule_builder.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

// Builds a document through the run stream, as the readers do.
class Script {
public:
    Script& text(std::u16string_view units, const CharFormat& with = format()) {
        document.text(units, with);
        return *this;
    }
    Script& bold(std::u16string_view units) { return text(units, format(fsBold)); }
    // A list item's label, as a reader marks it.
    Script& label(std::u16string_view units, CharFormat with = format()) { return text(units, inRole(TextRole::ListLabel, with)); }
    Script& link(std::string_view url) {
        document.link(url);
        return *this;
    }
    Script& paragraph(const ParagraphFormat& record) {
        document.paragraphFormat(record);
        return *this;
    }
    Script& end(const CharFormat& with = format()) {
        document.paragraphBreak(with);
        return *this;
    }
    // The tab that ends a table cell, as a reader marks it, and the next cell's record.
    Script& nextCell(const ParagraphFormat& record, const CharFormat& tab = format()) {
        document.text(u"\t", inRole(TextRole::CellSeparator, tab));
        document.cellBoundary();
        return paragraph(record);
    }

    RichText document;
};

// The document's look for links: blue and underlined, in the style given.
CharFormat linkLook(TFontStyles style = 0) {
    CharFormat look = format(static_cast<TFontStyles>(style | fsUnderline), 160, 0xFF0000);
    look.linkStyle = true;
    return look;
}

ParagraphFormat listItem(std::int32_t level, ListKind kind = ListKind::Bullet, NumberStyle style = NumberStyle::Decimal) {
    ParagraphFormat record;
    record.list = {level, kind, style, 1};
    return record;
}
// A paragraph that continues the item before it.
ParagraphFormat continuing(std::int32_t level) {
    ParagraphFormat record = listItem(level);
    record.list.continuesItem = true;
    return record;
}
ParagraphFormat inListNumber(std::int32_t id, ListKind kind = ListKind::Bullet) {
    ParagraphFormat record = listItem(1, kind);
    record.list.id = id;
    return record;
}
ParagraphFormat cell(std::int32_t row, std::int32_t column, std::int32_t columnSpan = 1) {
    ParagraphFormat record;
    record.cell = {0, row, column, 1, columnSpan};
    return record;
}
ParagraphFormat justified() {
    ParagraphFormat record;
    record.align = Alignment::Justify;
    return record;
}
ParagraphFormat heading(std::int32_t level, Alignment align = Alignment::Left) {
    ParagraphFormat record;
    record.heading = level;
    record.align = align;
    return record;
}

// Whether every closing tag closes the innermost open one: "[*]" and the cell separator
// close nothing.
::testing::AssertionResult Balanced(const std::string& text) {
    std::vector<std::string> open;
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        const std::size_t close = text.find(']', at);
        const std::string tag = text.substr(at + 1, close - at - 1);
        if (tag == "*") continue;
        if (tag[0] != '/') {
            open.push_back(tag.substr(0, tag.find('=')));
        } else if (open.empty() || open.back() != tag.substr(1)) {
            return ::testing::AssertionFailure() << "[" << tag << "] at " << at << " closes " << (open.empty() ? "nothing" : open.back());
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) return ::testing::AssertionFailure() << "[" << open.back() << "] left open";
    return ::testing::AssertionSuccess();
}

#define FORUM_RULES                                                                                                      \
    "#Option\nNesting\nnested\n#Option\nClosing\nname\n#Style\nBold\nb\n#Style\nItalic\ni\n#AnySize\nbody\nsize={pt}\n"        \
    "#Link\nany\nurl={url}\n#Link\nself\nurl\n#Align\ncenter\ncenter\n#Heading\n1\nh1\n"                                         \
    "#List\nbullet\nlist\n#List\ndecimal\nlist=1\n#ListItem\nopen\n*\n"                                                        \
    "#Table\ntable\ntable\n#Table\nrow\ntr\n#Table\nheader\nth\n#Table\ncell\ntd\n"
// A forum whose headings are drawn bold and large, and one whose headings show no more than
// the tags inside them.
constexpr std::string_view kForumRules = FORUM_RULES "#Option\nHeadingShows\nbold,size\n";
constexpr std::string_view kPlainHeadingRules = FORUM_RULES "#Option\nHeadingShows\n\n";
constexpr std::string_view kSizedHeadingRules = FORUM_RULES "#Option\nHeadingShows\nsize\n";
// Colors and underlines tagged, with the document's link look left to the forum, or kept.
#define LOOK_RULES FORUM_RULES "#Style\nUnderline\nu\n#AnyColor\nclWindowText\ncolor={color}\n"
constexpr std::string_view kForumLinkLookRules = LOOK_RULES "#Option\nLinkStyle\nforum\n";
constexpr std::string_view kDocumentLinkLookRules = LOOK_RULES "#Option\nLinkStyle\ndocument\n";
#undef LOOK_RULES
#undef FORUM_RULES
// The forum rules with fonts tagged: #Font first, so that a font wraps the other character
// tags of a run that ends with it.
const std::string kFontRules = "#Font\nWingdings\nfont={font}\n#FontMap\nCalibri\nArial\n" + std::string(kForumRules);
constexpr std::string_view kClosedItemRules =
    "#Option\nNesting\nnested\n#Style\nBold\nb\n#List\nbullet\nul\n#List\nlower-roman\nol\n#ListItem\nclosed\nli\n";
constexpr std::string_view kSeparatorRules = "#Style\nBold\nb\n#Option\nCellSeparator\n | \n";
constexpr std::string_view kTrimmedRules =
    "#Option\nNesting\nnested\n#Option\nClosing\nname\n#Option\nWhitespace\ntrim\n#Style\nBold\nb\n#AnySize\nbody\nsize={pt}\n"
    "#Align\njustify\njustify\n#Table\ncell\ntd\n";
constexpr std::string_view kTrimmedLinkRules =
    "#Option\nNesting\nnested\n#Option\nClosing\nname\n#Option\nWhitespace\ntrim\n#Style\nBold\nb\n#Link\nany\nurl={url}\n"
    "#Table\ncell\ntd\n";
// A forum that reads three tags of one name in a post; [b] and [B] are one name.
constexpr std::string_view kTagLimitRules =
    "#Option\nNesting\nnested\n#Option\nClosing\nname\n#Option\nTagLimit\n3\n#Style\nBold\nb\n#Style\nUnderline\nB\n"
    "#AnySize\nbody\nsize={pt}\n";
constexpr std::string_view kTrimmedSeparatorRules = "#Option\nWhitespace\ntrim\n#Style\nBold\nb\n#Option\nCellSeparator\n | \n";

struct StructureCase {
    const char* name;
    std::string_view rules;
    std::function<void(Script&)> build;
    std::string expected;
};

TEST(StructureScan, WrapsParagraphsAndLinksOutsideTheCharacterTags) {
    const CharFormat big = format(fsBold, 480);
    const CharFormat small = format(0, 180);
    const CharFormat serif = [] {
        CharFormat f = format();
        f.family = "Times New Roman";
        return f;
    }();
    const StructureCase cases[] = {
        {"link inside bold", kForumRules, [](Script& s) { s.bold(u"Bold ").link("http://x.org").bold(u"in").link("").bold(u" b"); },
         "[b]Bold [/b][url=http://x.org][b]in[/b][/url][b] b[/b]"},
        {"bold inside link", kForumRules, [](Script& s) { s.link("http://x.org").text(u"li").bold(u"nk").link("").text(u" end"); },
         "[url=http://x.org]li[b]nk[/b][/url] end"},
        {"link over two paragraphs", kForumRules,
         [](Script& s) { s.text(u"a ").link("http://x.org").bold(u"one").end().bold(u"two").link("").text(u" z"); },
         "a [url=http://x.org][b]one[/b][/url]\r\n[url=http://x.org][b]two[/b][/url] z"},
        {"link whose text is its target", kForumRules,
         [](Script& s) { s.link("mailto:me@x.org").text(u"me@x.org").link("http://y.org").text(u"http://y.org").link(""); },
         "[url=mailto:me@x.org]me@x.org[/url][url]http://y.org[/url]"},
        // A file of the writer's, a place in the document, a relative path: the text stays as
        // it is, and a bold over it stays one; a host without a scheme is the web's.
        {"links that lead nowhere from a post are their text alone", kForumRules,
         [](Script& s) {
             s.bold(u"a ").link("file:///C:/a.png").bold(u"pic").link("#_Toc1").bold(u" Heading\t3").link("").bold(u" b ");
             s.link("../a.rtf").text(u"rel").link("javascript:go()").text(u" js ").link("duckduckgo.com/").text(u"ddg").link("");
         },
         "[b]a pic Heading\t3 b [/b]rel js [url=http://duckduckgo.com/]ddg[/url]"},
        // The short form holds no tag: the forum takes all its text for the target.
        {"link whose text is its target, with formatting inside", kForumRules,
         [](Script& s) {
             s.link("http://y.org").bold(u"http://y.org").link("").text(u" and ");
             s.link("http://y.org").text(u"http://").bold(u"y.org").link("").text(u" and ");
             s.link("http://y.org").text(u"http://y.org", format(0, 240)).link("");
         },
         "[url=http://y.org][b]http://y.org[/b][/url] and [url=http://y.org]http://[b]y.org[/b][/url] and "
         "[url=http://y.org][size=12]http://y.org[/size][/url]"},
        {"list of three levels with a formatted item", kForumRules,
         [](Script& s) {
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"one ").bold(u"bold").end();
             s.paragraph(listItem(2)).label(u"\u2022\t").text(u"two").end();
             // No rule for lower-letter: decimal's.
             s.paragraph(listItem(3, ListKind::Number, NumberStyle::LowerLetter)).label(u"a.\t").text(u"three").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"four").end().text(u"after");
         },
         "[list][*]one [b]bold[/b]\r\n[list][*]two\r\n[list=1][*]three[/list][/list]\r\n[*]four[/list]\r\nafter"},
        // A list straight inside a list would be an item of nothing on the forum: a skipped
        // level's list nests in the item above it, or stands alone at the start.
        {"closed items; a skipped level nests in the item above, with no empty item", kClosedItemRules,
         [](Script& s) {
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"one").end();
             s.paragraph(listItem(3, ListKind::Number, NumberStyle::LowerRoman)).label(u"i.\t").text(u"three").end();
             s.paragraph(listItem(2)).label(u"\u2022\t").text(u"two").end();
             s.paragraph(listItem(1)).label(u"\u2022\t", format(fsBold)).bold(u"four").end().text(u"after\tstays");
         },
         "[ul][li]one\r\n[ol][li]three[/li][/ol]\r\n[ul][li]two[/li][/ul][/li]\r\n[li][b]four[/b][/li][/ul]\r\nafter\tstays"},
        // An item of its label and blanks alone would be an empty marker: its paragraph stays in
        // the item above, or in its list in front of the first item.
        {"items of nothing but a label and blanks open no item", kClosedItemRules,
         [](Script& s) {
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u" ").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"one").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").end();
             s.paragraph(listItem(3, ListKind::Number, NumberStyle::LowerRoman)).label(u"i.\t").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").bold(u"two").end().text(u"after");
         },
         " \r\n[ul][li]one\r\n\r\n[/li]\r\n[li][b]two[/b][/li][/ul]\r\nafter"},
        // Past the forum's count the tags would show as text: the rules of a used-up name tag
        // nothing more, counted where a nested tag opens again too.
        {"tags of one name stop at the forum's tag limit, in any letter case", kTagLimitRules,
         [](Script& s) { s.bold(u"a").text(u" ").text(u"b", format(fsUnderline)).text(u" ").bold(u"c").text(u" body text"); },
         "[b]a[/b] [B]b[/B] c body text"},
        {"a tag opened again inside a nesting counts", kTagLimitRules,
         [](Script& s) {
             const CharFormat big = format(0, 240);
             s.bold(u"a").text(u"b", format(fsBold, 240)).text(u"c", big).text(u" ").text(u"d", big).text(u" ").text(u"e", big);
             s.text(u" in the body text");
         },
         "[b]a[size=12]b[/size][/b][size=12]c[/size] [size=12]d[/size] e in the body text"},
        {"a list that starts at a deeper level, then goes deeper", kForumRules,
         [](Script& s) {
             s.paragraph(listItem(3)).label(u"\u2022\t").text(u"three").end();
             s.paragraph(listItem(5)).label(u"\u2022\t").text(u"five").end();
             s.paragraph(listItem(3)).label(u"\u2022\t").text(u"back").end().text(u"after");
         },
         "[list][*]three\r\n[list][*]five[/list]\r\n[*]back[/list]\r\nafter"},
        {"an item's later paragraphs stay in it, around a nested list", kForumRules,
         [](Script& s) {
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"one").end().paragraph(continuing(1)).text(u"more").end();
             s.paragraph(listItem(2)).label(u"\u2022\t").text(u"sub").end().paragraph(continuing(1)).bold(u"back").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"two").end().text(u"after");
         },
         "[list][*]one\r\nmore\r\n[list][*]sub[/list]\r\n[b]back[/b]\r\n[*]two[/list]\r\nafter"},
        {"closed items end after their later paragraphs", kClosedItemRules,
         [](Script& s) {
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"one").end().paragraph(continuing(1)).text(u"line").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").text(u"two").end().text(u"after");
         },
         "[ul][li]one\r\nline[/li]\r\n[li]two[/li][/ul]\r\nafter"},
        {"two lists in a row stay two", kForumRules,
         [](Script& s) {
             s.paragraph(inListNumber(1, ListKind::Number)).label(u"1.\t").text(u"a").end();
             s.paragraph(inListNumber(2, ListKind::Number)).label(u"1.\t").text(u"b").end().text(u"after");
         },
         "[list=1][*]a[/list]\r\n[list=1][*]b[/list]\r\nafter"},
        // Whatever its form; text that only looks like a label stays.
        {"exactly the labels go", kForumRules,
         [](Script& s) {
             for (const char16_t* label : {u"(viii)\t", u"\u00A7 1\t", u"1.1", u"  \u25CF\t"}) {
                 s.paragraph(listItem(1, ListKind::Number)).label(label).text(u"x").end();
             }
             s.paragraph(listItem(1, ListKind::Number)).text(u"2.\tstays").end().text(u"after");
         },
         "[list=1][*]x\r\n[*]x\r\n[*]x\r\n[*]x\r\n[*]2.\tstays[/list]\r\nafter"},
        {"a link right behind a list label", kForumRules,
         [](Script& s) { s.paragraph(listItem(1)).label(u"\u2022\t").link("http://x.org").bold(u"one").link("").text(u" two").end(); },
         "[list][*][url=http://x.org][b]one[/b][/url] two[/list]\r\n"},
        {"items of nothing but their labels are no list", kClosedItemRules,
         [](Script& s) {
             s.paragraph(listItem(1)).label(u"\u2022\t").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").end().text(u"after");
         },
         "\r\n\r\nafter"},
        {"items of nothing but their labels end the document", kClosedItemRules,
         [](Script& s) {
             s.text(u"before").end();
             s.paragraph(listItem(1)).label(u"\u2022\t").end().paragraph(listItem(1)).label(u"\u2022\t");
         },
         "before\r\n\r\n"},
        {"a centred heading shows no bold or size of its own", kForumRules,
         [big](Script& s) {
             s.paragraph(heading(1, Alignment::Center)).text(u"Title ", big).text(u"plain").end();
             s.paragraph(heading(2)).text(u"Sub", big).end().text(u"body");
         },
         "[center][h1]Title plain[/h1][/center]\r\n[b][size=24]Sub[/size][/b]\r\nbody"},
        {"headings that show nothing keep their bold and size tags", kPlainHeadingRules,
         [big](Script& s) { s.paragraph(heading(1)).text(u"Title", big).end().text(u"the body text"); },
         "[h1][b][size=24]Title[/size][/b][/h1]\r\nthe body text"},
        {"headings that show their size keep the bold tags", kSizedHeadingRules,
         [big](Script& s) { s.paragraph(heading(1)).text(u"Title", big).end().text(u"the body text"); },
         "[h1][b]Title[/b][/h1]\r\nthe body text"},
        {"a table with a merged cell", kForumRules,
         [](Script& s) {
             s.paragraph(cell(0, 0, 2)).bold(u"A").nextCell(cell(0, 2)).text(u"B").end();
             s.paragraph(cell(1, 0)).text(u"C").nextCell(cell(1, 1)).link("http://x.org").text(u"D").link("").nextCell(cell(1, 2));
             s.text(u"E").end().text(u"after");
         },
         "[table][tr][th][b]A[/b][/th]\t[th]B[/th][/tr]\r\n[tr][td]C[/td]\t[td][url=http://x.org]D[/url][/td]\t[td]E[/td][/tr][/table]\r\nafter"},
        {"a cell of nothing but its tab keeps its tags", kForumRules,
         [](Script& s) {
             s.paragraph(cell(0, 0)).text(u"A").nextCell(cell(0, 1)).nextCell(cell(0, 2)).text(u"B").end();
             s.paragraph(cell(1, 0)).nextCell(cell(1, 1)).text(u"C").end().text(u"after");
         },
         "[table][tr][th]A[/th]\t[th][/th]\t[th]B[/th][/tr]\r\n[tr][td][/td]\t[td]C[/td][/tr][/table]\r\nafter"},
        {"a cell of nothing but its tab keeps its separator", kSeparatorRules,
         [](Script& s) {
             s.paragraph(cell(0, 0)).text(u"A").nextCell(cell(0, 1)).nextCell(cell(0, 2)).text(u"B").end();
             s.paragraph(cell(1, 0)).nextCell(cell(1, 1)).text(u"C").end().text(u"after");
         },
         "A\t | \t | B\r\n\t | C\r\nafter"},
        {"cells apart without table rules", kSeparatorRules,
         [](Script& s) {
             s.paragraph(cell(0, 0)).bold(u"A").nextCell(cell(0, 1)).bold(u"B").end();
             s.paragraph(cell(1, 0)).text(u"C").nextCell(cell(1, 1)).text(u"D").end().text(u"after");
         },
         "[b]A[/b]\t | [b]B[/b]\r\nC\t | D\r\nafter"},
        {"trimmed: a cell of a bold blank gets no bold; the bold around it opens on text only", kTrimmedRules,
         [](Script& s) {
             // The breaks' size keeps them runs of their own: the bold's run still goes on.
             s.paragraph(cell(0, 0)).bold(u"A").end(format(fsBold, 200));
             s.paragraph(cell(1, 0)).bold(u" ").end(format(fsBold, 200));
             s.paragraph(cell(2, 0)).bold(u"  B").end();
         },
         "[td][b]A[/b][/td]\r\n[td] [/td]\r\n[td]  [b]B[/b][/td]\r\n"},
        {"trimmed: tags that a cell's or paragraph's end closes leave its trailing blanks out", kTrimmedRules,
         [](Script& s) {
             s.paragraph(cell(0, 0)).bold(u"A ").nextCell(cell(0, 1), format(fsBold)).bold(u"B \u00A0").end(format(fsBold));
             s.paragraph(justified()).bold(u"one \t").end(format(fsBold)).bold(u"two");
         },
         "[td][b]A[/b] [/td]\t[td][b]B[/b] \u00A0[/td]\r\n[justify][b]one[/b] \t[/justify]\r\n[b]two[/b]"},
        {"trimmed: blanks in front of a break that the tags stay open over stay inside", kTrimmedRules,
         [](Script& s) {
             s.paragraph(cell(0, 0)).bold(u"A ").end(format(fsBold)).paragraph(cell(0, 0)).bold(u"B").end();
             s.bold(u"C ").end(format(fsBold)).bold(u"D");
         },
         "[td][b]A \r\nB[/b][/td]\r\n[b]C \r\nD[/b]"},
        {"trimmed: behind a link's end, bold opens again on text only, past blanks and a break", kTrimmedLinkRules,
         [](Script& s) { s.link("http://x.org").bold(u"foo").link("").bold(u"   ").end(format(fsBold)).bold(u"bar"); },
         "[url=http://x.org][b]foo[/b][/url]   \r\n[b]bar[/b]"},
        {"trimmed: open over a break, bold closes where a cell's blank last paragraph begins", kTrimmedLinkRules,
         [](Script& s) {
             s.paragraph(cell(0, 0)).bold(u"foo").end(format(fsBold)).paragraph(cell(0, 0)).bold(u" \u00A0");
             s.nextCell(cell(0, 1), format(fsBold)).bold(u" bar ").end();
         },
         "[td][b]foo\r\n[/b] \u00A0[/td]\t[td] [b]bar[/b] [/td]\r\n"},
        {"trimmed: inside one bold run, a cell's tag leaves out long blanks at either end", kTrimmedRules,
         [](Script& s) {
             const std::u16string blanks(100, u' ');
             s.paragraph(cell(0, 0)).bold(u"A").nextCell(cell(0, 1), format(fsBold)).bold(blanks + u"B" + blanks);
             s.nextCell(cell(0, 2), format(fsBold)).bold(u"C").end();
         },
         "[td][b]A[/b][/td]\t[td]" + std::string(100, ' ') + "[b]B[/b]" + std::string(100, ' ') + "[/td]\t[td][b]C[/b][/td]\r\n"},
        {"trimmed: a bold blank between cells apart gets no bold", kTrimmedSeparatorRules,
         [](Script& s) {
             s.paragraph(cell(0, 0)).bold(u"A").nextCell(cell(0, 1), format(fsBold)).bold(u" ").nextCell(cell(0, 2), format(fsBold));
             s.bold(u"B").end();
         },
         "[b]A[/b]\t |  \t | [b]B[/b]\r\n"},
        {"trimmed: a blank paragraph gets no size between sized text", kTrimmedRules,
         [small](Script& s) {
             s.paragraph(justified()).text(u"one", small).end(small);
             s.paragraph(justified()).text(u" ", small).end(small);
             s.paragraph(justified()).text(u"two", small).end().text(u"the body text");
         },
         "[justify][size=9]one[/size][/justify]\r\n \r\n[justify][size=9]two[/size][/justify]\r\nthe body text"},
        // A block tag around nothing shows an empty block: such a paragraph is an empty line.
        {"an empty centred paragraph between two centred ones, and an empty heading", kForumRules,
         [](Script& s) {
             const ParagraphFormat centred = heading(0, Alignment::Center);
             s.paragraph(centred).text(u"one").end().paragraph(centred).end().paragraph(centred).text(u"two").end();
             s.paragraph(heading(1)).end().paragraph(heading(1)).text(u"Title").end().text(u"body");
         },
         "[center]one[/center]\r\n\r\n[center]two[/center]\r\n\r\n[h1]Title[/h1]\r\nbody"},
        {"a centred paragraph of blanks only, and one ending the document", kForumRules,
         [](Script& s) {
             const ParagraphFormat centred = heading(0, Alignment::Center);
             s.paragraph(centred).text(u"one").end().paragraph(centred).text(u" \t\u00A0 ").end();
             s.paragraph(centred).text(u" b").end().paragraph(centred).text(u" ");
         },
         "[center]one[/center]\r\n \t\u00A0 \r\n[center] b[/center]\r\n "},
        {"empty centred cells keep their cell tags; a centred one with text keeps its alignment", kForumRules,
         [](Script& s) {
             ParagraphFormat centred = cell(0, 0);
             centred.align = Alignment::Center;
             ParagraphFormat second = cell(0, 1);
             second.align = Alignment::Center;
             ParagraphFormat third = cell(0, 2);
             third.align = Alignment::Center;
             s.paragraph(centred).text(u"A").nextCell(second).text(u" ").nextCell(third).end();
         },
         "[table][tr][th][center]A[/center][/th]\t[th] [/th]\t[th][/th][/tr][/table]\r\n"},
        {"a font change inside a list item", kForumRules,
         [serif](Script& s) { s.paragraph(listItem(1)).label(u"\u2022\t").text(u"sans ").text(u"serif", serif).text(u" sans").end(); },
         "[list][*]sans serif sans[/list]\r\n"},
        // Inside a link; the same look outside one, and a color chosen by hand, stay tagged.
        {"the link look is the forum's inside a link", kForumLinkLookRules,
         [](Script& s) {
             s.link("http://x.org").text(u"link", linkLook()).text(u" bold", linkLook(fsBold)).link("");
             s.text(u" out", linkLook()).text(u" ");
             s.link("http://y.org").text(u"red", format(fsUnderline, 160, 0x0000FF)).link("");
         },
         "[url=http://x.org]link[b] bold[/b][/url][u][color=#0000ff] out[/color][/u] "
         "[url=http://y.org][u][color=#ff0000]red[/color][/u][/url]"},
        {"a link look over the link's end", kForumLinkLookRules,
         [](Script& s) { s.text(u"a ", linkLook()).link("http://x.org").text(u"in", linkLook()).link("").text(u" b", linkLook()); },
         "[u][color=#0000ff]a [/color][/u][url=http://x.org]in[/url][u][color=#0000ff] b[/color][/u]"},
        {"the link look is the document's", kDocumentLinkLookRules,
         [](Script& s) { s.link("http://x.org").text(u"link", linkLook()).link("").text(u" after"); },
         "[url=http://x.org][u][color=#0000ff]link[/color][/u][/url] after"},
        {"classic rules tag the link look", "#Color\nclBlue\nblue\n",
         [](Script& s) { s.link("http://x.org").text(u"link", linkLook()).link("").text(u" after"); }, "[blue]link[/blue] after"},
        {"fonts tagged: a font change inside a list item", kFontRules,
         [serif](Script& s) { s.paragraph(listItem(1)).label(u"\u2022\t").text(u"sans ").text(u"serif", serif).text(u" sans").end(); },
         "[list][*]sans [font=Times New Roman]serif[/font] sans[/list]\r\n"},
        {"fonts tagged: an excluded family and a mapped one", kFontRules,
         [](Script& s) { s.text(u"body ").text(u"x", family("Wingdings")).text(u" and ").text(u"calibri", family("Calibri")).text(u" text"); },
         "body x and [font=Arial]calibri[/font] text"},
        {"fonts tagged: the body font is the one of most characters", kFontRules,
         [serif](Script& s) { s.text(u"serif body", serif).text(u" sans ").text(u"serif again", serif); },
         "serif body[font=MS Sans Serif] sans [/font]serif again"},
        {"fonts tagged: bold inside a font, and both across a link", kFontRules,
         [](Script& s) {
             const CharFormat arial = family("Arial");
             const CharFormat arialBold = family("Arial", fsBold);
             s.text(u"a ", arial).text(u"b ", arialBold).link("http://x.org").text(u"c", arialBold).link("").text(u" d", arial);
             s.text(u" the body text");
         },
         "[font=Arial]a [b]b [/b][/font][url=http://x.org][font=Arial][b]c[/b][/font][/url][font=Arial] d[/font] the body text"},
    };
    for (const StructureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Script script;
        c.build(script);
        ScanHarness harness(script.document, rulesFrom(c.rules));
        harness.scan.ScanAllText();
        const std::string output = Utf16ToUtf8(script.document.Text());
        EXPECT_EQ(output, c.expected);
        EXPECT_TRUE(Balanced(output));
        EXPECT_EQ(harness.scanPos, script.document.TextLength());
    }
}

TEST(StructureScan, RulesWithoutStructureKindsIgnoreTheStructure) {
    // The same text and formats with and without links, lists, alignment and cells.
    const auto build = [](bool structured) {
        Script script;
        if (structured) script.paragraph(listItem(1));
        script.label(u"\u2022\t").link(structured ? "http://x.org" : "").bold(u"one").link("").end();
        ParagraphFormat centredCell = cell(0, 0);
        centredCell.align = Alignment::Center;
        if (structured) script.paragraph(centredCell);
        script.bold(u"two").text(u"\t");
        if (structured) script.document.cellBoundary();
        script.bold(u"three");
        return std::move(script.document);
    };
    for (const std::string_view rules : {std::string_view("#Format\nBold\nb\n"), std::string_view("#Option\nNesting\nnested\n#Style\nBold\nb\n")}) {
        SCOPED_TRACE(rules);
        RichText structured = build(true);
        RichText plain = build(false);
        ScanHarness structuredScan(structured, rulesFrom(rules));
        ScanHarness plainScan(plain, rulesFrom(rules));
        structuredScan.scan.ScanAllText();
        plainScan.scan.ScanAllText();
        EXPECT_EQ(Utf16ToUtf8(structured.Text()), Utf16ToUtf8(plain.Text()));
        EXPECT_EQ(Utf16ToUtf8(plain.Text()), "\u2022\t[b]one[/b]\r\n[b]two[/b]\t[b]three[/b]");
    }
}

}  // namespace
}  // namespace tagwright::testing
