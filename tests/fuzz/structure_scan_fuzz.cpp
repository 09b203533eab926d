// SPDX-License-Identifier: MIT
// The scan with structure rules (links, alignment, headings, lists, items, tables) beside
// character rules, nested, on a document with links and paragraph records drawn from the
// bytes: every tag it writes closes in the order it opened (the open list item aside), none
// is left open, removing the tags gives back the document's text, and ScanPos ends at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "fuzz_check.h"
#include "fuzz_format.h"
#include "fuzz_input.h"
#include "model/memo.h"
#include "model/paragraph_format.h"
#include "model/rich_text.h"
#include "rules/rules.h"
#include "scan/tag_scan.h"
#include "text/text_codec.h"

namespace {

using tagwright::CharFormat;
using tagwright::ParagraphFormat;

constexpr std::int32_t kHeights[] = {200, 240, 480};
constexpr tagwright::TColor kColors[] = {tagwright::clWindowText, 0x0000FF};
// No brackets, and nothing a list label could be made of (one symbol, or letters and digits
// ending in a dot or a parenthesis), so that the tags alone differ.
constexpr const char16_t* kPieces[] = {u"a", u"bc", u" ", u"\u00A0a", u"http://a.b", u"x y"};
constexpr const char* kUrls[] = {"", "http://a.b", "x", "mailto:m@n"};
// Rules a bit of the input takes or leaves, each as the three lines of the rules file.
constexpr const char* kRulePool[] = {
    "#Style\nBold\nb", "#Style\nItalic\ni", "#AnyColor\nclWindowText\ncolor={color}",
    "#AnySize\nbody\nsize={percent:50-200}", "#Link\nany\nurl={url}", "#Link\nself\nurl",
    "#Align\ncenter\ncenter", "#Align\nright\nright", "#Align\njustify\njustify", "#Heading\n1\nh1",
    "#Heading\n2\nh2", "#List\nbullet\nlist", "#List\ndecimal\nlist=1", "#ListItem\nopen\n*",
    "#ListItem\nclosed\nli", "#Table\ntable\ntable", "#Table\nrow\ntr", "#Table\nheader\nth",
    "#Table\ncell\ntd", "#Option\nHeadingShows\nbold,size",
};

// A nested rule table from the input, or none when the rules file it makes is refused.
bool RandomRules(FuzzInput& input, tagwright::TTextsToFind& rules) {
    std::string file = "#Option\nNesting\nnested\n";
    const std::uint8_t options = input.byte();
    if (options & 1) file += "#Option\nClosing\nname\n";
    if (options & 2) file += "#Option\nWhitespace\ntrim\n";
    std::uint32_t chosen = input.byte() | (input.byte() << 8) | (input.byte() << 16);
    for (const char* rule : kRulePool) {
        if (chosen & 1) file += std::string(rule) + "\n";
        chosen >>= 1;
    }
    tagwright::Memo memo;
    memo.LoadFromBytes(file);
    try {
        tagwright::ParseRules(memo, rules, "fuzz.ini");
    } catch (const tagwright::ERulesError&) {
        return false;
    }
    return true;
}

ParagraphFormat RandomParagraph(FuzzInput& input, bool inCell) {
    ParagraphFormat format;
    const std::uint8_t shape = input.byte();
    format.align = static_cast<tagwright::Alignment>(shape % 4);
    format.heading = (shape >> 2) % 3;
    format.list.level = (shape >> 4) % 3;
    format.list.kind = (shape & 64) ? tagwright::ListKind::Number : tagwright::ListKind::Bullet;
    if (inCell || (shape & 128)) {
        const std::uint8_t place = input.byte();
        format.cell = {0, place % 3, (place >> 2) % 3, 1, 1 + (place >> 4) % 2};
    }
    return format;
}

// The scanned text without its tags; aborts where a tag closes out of order or stays open.
std::u16string WithoutBalancedTags(std::u16string_view text, const tagwright::TTextsToFind& rules) {
    std::u16string plain;
    std::vector<std::u16string> open;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != u'[') {
            plain += text[at++];
            continue;
        }
        const std::size_t end = text.find(u']', at);
        FUZZ_CHECK(end != std::u16string_view::npos);
        const std::u16string_view tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.starts_with(u'/')) {
            FUZZ_CHECK(!open.empty());
            const std::u16string_view name = std::u16string_view(open.back()).substr(0, open.back().find_first_of(u"= "));
            FUZZ_CHECK(tag.substr(1) == (rules.options.closeByName ? name : std::u16string_view(open.back())));
            open.pop_back();
        } else if (tag != u"*") {
            open.emplace_back(tag);
        }
    }
    FUZZ_CHECK(open.empty());
    return plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    tagwright::TTextsToFind rules;
    if (!RandomRules(input, rules)) return 0;
    tagwright::RichText document;
    while (!input.empty()) {
        const std::uint8_t op = input.byte();
        switch (op % 8) {
        case 0:
            document.paragraphBreak(FormatFromInput(input, kHeights, kColors));
            break;
        case 1:
            document.link(input.pick(kUrls));
            break;
        case 2:
            document.paragraphFormat(RandomParagraph(input, false));
            break;
        case 3:
            document.text(u"\t", FormatFromInput(input, kHeights, kColors));
            document.cellBoundary();
            document.paragraphFormat(RandomParagraph(input, true));
            break;
        default:
            document.text(kPieces[op % std::size(kPieces)], FormatFromInput(input, kHeights, kColors));
            break;
        }
    }
    const std::u16string original = document.Text();

    tagwright::Memo memo1;
    std::int32_t scanPos = 0;
    bool scanAborted = false;
    tagwright::TagScan scan(document, rules, memo1, scanPos, scanAborted);
    scan.ScanAllText();

    const std::u16string plain = WithoutBalancedTags(document.Text(), rules);
    if (plain != original) {
        std::fprintf(stderr, "scanned:  %s\noriginal: %s\n", tagwright::Utf16ToUtf8(document.Text()).c_str(),
                     tagwright::Utf16ToUtf8(original).c_str());
    }
    FUZZ_CHECK(plain == original);
    FUZZ_CHECK(scanPos == document.TextLength());
    return 0;
}
