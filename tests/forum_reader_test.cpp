// SPDX-License-Identifier: MIT
// Forum posts read as each preset forum reads them: tag forms in any letter case, colors and
// sizes in every notation the forum takes, pairing, crossing, unclosed and stray tags as its
// parser treats them, escapes and smilies as text, links, lists, alignment, headings, tables.

#include "formats/bbcode/forum_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "model/rich_text.h"
#include "support/formatted_description.h"
#include "text/text_codec.h"

using namespace tagwright;
using namespace tagwright::testing;

namespace {

constexpr std::int32_t kBody = 12;

struct PostCase {
    std::string forum;
    std::string post;
    std::string read;  // as FormattedDescription writes it
};

std::string Read(const PostCase& post) {
    RichText document;
    ReadForumPost(Utf8ToUtf16(post.post), post.forum, kBody, document);
    return DescribeFormatted(document, kBody);
}

// Each case's post read as its forum reads it.
void ExpectReads(const std::vector<PostCase>& cases) {
    for (const PostCase& post : cases) {
        EXPECT_EQ(Read(post), post.read) << post.forum << ": " << post.post;
    }
}

const std::vector<PostCase> kCases = {
    {"phpbb", "[B]a[/b] [I]b[/I] [u]c[/U]", "«b»a«» «i»b«» «u»c"},
    {"phpbb", "[color=red]r[/color][color=#f00]s[/color][color=#FF0000]t[/color][color=rgb(0, 0, 255)]b[/color]", "«#ff0000»rst«#0000ff»b"},
    {"phpbb", "[size=150]x[/size][size=50]y[/size][size=300]z[/size]", "«18»x«6»y«»[size=300]z[/size]"},
    {"phpbb", "[b]a[i]b[/b]c[/i]", "«b»a«bi»b«i»c"},
    {"phpbb", "[list][*][b]a[/list]b[/b]", "{L1b}«b»a|b"},
    {"phpbb", "[b]a[u]b", "«b»a«bu»b"},
    {"phpbb", "a[/b] [b] c[/b]", "a[/b] «b» c"},
    {"phpbb", "[[b][/b]b] :) :D ;)", "[b] :) :D ;)"},
    {"phpbb", "[url=https://x.org]site[/url] [url]https://y.org[/url] [URL=\"https://z.org\"]z[/URL]", "<a https://x.org>site</a> <a https://y.org>https://y.org</a> <a https://z.org>z</a>"},
    {"phpbb", "[email]a@b.org[/email] [email=c@d.org]me[/email]", "<a mailto:a@b.org>a@b.org</a> <a mailto:c@d.org>me</a>"},
    // Its subject and body attributes go into the link as its template writes them.
    {"phpbb", "[email=c@d.org subject=\"a \\\"b\\\"\" body=x]me[/email]", "<a mailto:c@d.org?subject=a%20%22b%22&body=x>me</a>"},
    {"phpbb", "[list=1][*]one[/*]\n[*]two[/list]\n[list]\n[*]a\n[*]b\n[/list]\nend", "{L1n1}one|{L1n1}two|{L1b}a|{L1b}b|end"},
    {"phpbb", "[list=a][*]x[list=I][*]y[/list][/list]", "{L1na}x|{L2nI}y"},
    {"phpbb", "[list=1][*]a\nb[list=a][*]c[/list]d\n[*]e[/list]", "{L1n1}a|{L1n1+}b|{L2na}c|{L1n1+}d|{L1n1}e"},
    {"phpbb", "[font=Arial]x[/font] [s]y[/s] [code][b]z[/b][/code]", "[font=Arial]x[/font] [s]y[/s] |{code}[b]z[/b]"},
    {"phpbb", "[*]no list", "[*]no list"},
    {"mybb", "[b]a[b]b[/b]c[/b]", "«b»a[b]b«»c[/b]"},
    {"mybb", "[b]a [i]b", "[b]a [i]b"},
    {"mybb", "[color=f00]x[/color][color=#00ff00]y[/color][color=Blue]z[/color]", "x«#00ff00»y«#0000ff»z"},
    {"mybb", "[size=21]x[/size][size=large]y[/size][size=99]z[/size]", "«24»x«15»y«57»z"},
    {"mybb", "[align=center]x[/align]\n[align=justify]y[/align]", "{center}x|{justify}y"},
    {"mybb", "[font=Courier New]x[/font] [font=\"Arial\"]y[/font]", "«Courier New»x«» «Arial»y"},
    {"mybb", "[[font=inherit][/font]b] [s]s[/s]", "[b] «s»s"},
    {"mybb", "[list=A][*]x\n[*]y", "{L1nA}x|{L1nA}y"},
    {"mybb", "[b]x[[font=inherit][/font]/b]y[/b]", "«b»x[/b]y"},
    {"mybb", "[color=rgb(0, 0, 255)]b[/color] [url=\"https://z.org\"]z[/url] [list type=decimal]", "[color=rgb(0, 0, 255)]b[/color] [url=\"https://z.org\"]z[/url] [list type=decimal]"},
    {"mybb", "[color=red]a[size=21]b[/color]c[/size]", "«#ff0000»a«24 #ff0000»b«#ff0000»c"},
    {"mybb", "[b]a[i]b[/b]c[/i]", "«b»a«bi»b«b»c"},
    {"smf", "[size=14pt]a[/size][size=4]b[/size][size=1.5em]c[/size][size=20px]d[/size][size=x-large]e[/size]", "«17»ab«18»cd«22»e"},
    {"smf", "[red]r[/red] [color=#00f]b[/color] [color=rgb(0,128,0)]g[/color]", "«#ff0000»r«» «#0000ff»b«» «#008000»g"},
    {"smf", "[list type=decimal][li]a[/li][li]b[/li][/list]\n[list type=lower-roman]\n[li]c[/li]\n[/list]", "{L1n1}a|{L1n1}b|{L1ni}c"},
    {"smf", "[nobbc][b]x[/b][/nobbc] [i]open", "[b]x[/b] «i»open"},
    {"smf", "[table]\n[tr]\n[td]a[/td]\n[td]b[/td]\n[/tr]\n[tr][td]c[/td][td]d[/td][/tr]\n[/table]", "{t0r0c0}a\t¦{t0r0c1}b|{t0r1c0}c\t¦{t0r1c1}d"},
    {"smf", "[center]x[/center]\n[right]y[/right] x[sup]2[/sup] H[sub]2[/sub]O [s]gone[/s]", "{center}x|{right}y| x2 H2O «s»gone"},
    {"smf", "[list][*]a[*]b[/list]", "{L1b}a|{L1b}b"},
    {"smf", "[list][li]a[/li]\n[li]b\nc[/li][/list]", "{L1b}a|{L1b}b|{L1b+}c"},
    {"smf", "[list]text first\n[li]a[/li][/list]", "{L1b+}text first|{L1b}a"},
    {"phpbb", "[list]text first\n[*]a[/list]\n[list][list][*]x[/list]after[/list]", "{L1b}text first|{L1b}a|{L2b}x|{L1b+}after"},
    {"mybb", "[list]text first\n[*]a\nmore[/list]", "{L1b}text first|{L1b}a|{L1b+}more"},
    {"smf", "[list=1]x[/list] [font=\"Arial\"]y[/font] [font=Arial]z[/font]", "[list=1]x[/list] [font=\"Arial\"]y[/font] «Arial»z"},
    {"smf", "[b]a[i]b[/b]c[/i]", "«b»a«bi»b«»c[/i]"},
    {"smf", "[[b][/b]b] x[[font=inherit][/font]/b]y [u][i] [/i][/u] [code][b][/b][/code]", "«b» x«»y |{code}[b][/b]"},
    {"smf", "[b]a[center]b[/b]c[/center]d[/b]", "«b»a|{center}«»b[/b]c|d[/b]"},
    {"smf", "„Ja“, ‚sie‘ ’s ”so”… [url=http://x.org/…]l[/url]", ",,Ja\", ,sie' 's \"so\"... <a http://x.org/...>l</a>"},
    // Item codes are list items anywhere: an item ends with its line, and so does its list
    // unless the next line begins with "[", or with the tags around it where a "[/" comes first.
    {"smf", "[x] done\nnext", "{L1b} done|next"},
    {"smf", "a [*] b\n[*]c\n\n[O]d\ne", "a |{L1b} b|{L1b}c|{L1b}d|e"},
    {"smf", "[list][*]a\nb[/list]", "{L1b}a|b[/list]"},
    {"smf", "[list type=decimal][*]a\n[*]b\n[/list]", "{L1n1}a|{L1n1}b"},
    {"smf", "[0]x a[0]y [0]z", "[0]x a[0]y |{L1b}z"},
    {"smf", "[b][*]x[/b] y\nz", "{L1b}«b»x[/b] y|{L1b+}z"},
    {"smf", "[quote][*]a [/b] b\nc[/quote]d", "{L1b q}a [/b] b|{L1b+ q}c|d"},
    {"smf", "[*]a\n[b]x[/b] [X]", "{L1b}a|«b»x«» [X]"},
    {"smf", "[list][b]x[/b][/list]", "«b»x«»[/list]"},
    {"phpbb", "„Ja“…", "„Ja“…"},
    {"xenforo", "[SIZE=4]a[/SIZE][SIZE=30px]b[/SIZE][size=50px]c[/size][SIZE=1]d[/SIZE]", "a«24»b«29»c«7»d"},
    {"xenforo", "[HEADING=2]Title[/HEADING]\n[HEADING=4]no[/HEADING]", "{h2}Title|[HEADING=4]no[/HEADING]"},
    {"xenforo", "[PLAIN][B]x[/B][/PLAIN] [B]open", "[B]x[/B] [B]open"},
    {"xenforo", "[TABLE]\n[TR]\n[TH]h1[/TH]\n[TH]h2[/TH]\n[/TR]\n[TR]\n[TD]a[/TD]\n[TD]b[/TD]\n[/TR]\n[/TABLE]", "{t0r0c0}h1\t¦{t0r0c1}h2|{t0r1c0}a\t¦{t0r1c1}b"},
    {"xenforo", "[LIST=1]\n[*]a\n[*]b\n[/LIST]", "{L1n1}a|{L1n1}b"},
    {"xenforo", "[URL unfurl=\"true\"]https://x.org[/URL] [QUOTE=\"Anna, post: 1\"]q [B]b[/B][/QUOTE] [B x]y[/B]", "<a https://x.org>https://x.org</a> |{q=Anna}q «b»b|«» [B x]y[/B]"},
    {"xenforo", "[S]x[/S] [FONT='Times New Roman']y[/FONT] [URL='https://x.org']z[/URL] [JUSTIFY]j[/JUSTIFY]", "«s»x«» «Times New Roman»y«» <a https://x.org>z</a> |{justify}j"},
    {"vbulletin", "[SIZE=3]a[/SIZE][SIZE=26px]b[/SIZE][SIZE=7]c[/SIZE]", "«11»a«24»b«66»c"},
    {"vbulletin", "[H=2]t[/H]\n[CENTER]c[/CENTER] [NOPARSE][B]x[/B][/NOPARSE] x[SUP]2[/SUP] [s]s[/s]", "{h2}t|{center}c| [B]x[/B] x2 [s]s[/s]"},
    {"vbulletin", "[COLOR=#00ff00]g[/COLOR] [FONT=Verdana]v[/FONT] [LIST=i][*]a[/LIST]", "«#00ff00»g«» «Verdana»v«» |{L1ni}a"},
    {"steam", "[h1]T[/h1]\n[olist][*]a[*]b[/olist]\n[strike]x[/strike] [noparse][b]y[/b][/noparse]", "{h1}T|{L1n1}a|{L1n1}b|«s»x«» [b]y[/b]"},
    {"steam", "[color=red]x[/color] [size=5]y[/size] [b]open", "[color=red]x[/color] [size=5]y[/size] [b]open"},
    {"steam", "[table][tr][th]a[/th][td]b[/td][/tr][/table]", "{t0r0c0}a\t¦{t0r0c1}b"},
    // Empty cells, and a cell ending in a line break, keep their places in their rows.
    {"xenforo", "[TABLE][TR][TD][/TD][TD]b[/TD][TD][/TD][/TR]\n[TR][TD]c\n[/TD][TD]d[/TD][/TR][/TABLE]",
     "{t0r0c0}\t¦{t0r0c1}b\t¦{t0r0c2}|{t0r1c0}c|{t0r1c0}\t¦{t0r1c1}d"},
    {"nexusmods", "[size=5]a[/size][size=3]b[/size][size=1]c[/size]", "«20»a«»b«4»c"},
    {"nexusmods", "[center]c[/center]\n[list=1][*]a[/list] [s]s[/s] [font=Arial]f[/font]", "{center}c|{L1n1}a| «s»s«» «Arial»f"},
};

TEST(ForumReaderTest, EachForumReadsItsPostsAsItsParserDoes) { ExpectReads(kCases); }

// Quotations nest with their authors in each forum's notation; a code block's lines keep their
// blanks and brackets, the line breaks that only lay out the tags dropped.
const std::vector<PostCase> kQuoteAndCodeCases = {
    {"phpbb", "[quote=\"Anna\" post_id=3 time=1 user_id=2]a\n[quote=Bob Lee]b[/quote]\nc[/quote]d", "{q=Anna}a|{q=Anna q=Bob Lee}b|{q=Anna}c|d"},
    {"phpbb", "[quote author=Anna]a[/quote][quote]b[/quote]", "{q=Anna}a|{q}b"},
    {"phpbb", "[code]\n  if (a) [b]x[/b]\n\n\tend\n[/code]\n[code=php]$a[/code]", "{code}  if (a) [b]x[/b]|{code}|{code}\tend|{code=php}$a"},
    {"phpbb", "a\n[code]never closed [b]x[/b]\n y", "a|{code}never closed [b]x[/b]|{code} y"},
    {"mybb", "[code]never closed [b]x[/b]", "[code]never closed «b»x"},
    {"vbulletin", "[QUOTE=Anna;123]a[/QUOTE] [PHP]$a = [1];[/PHP] [HTML]<b>[/HTML]", "{q=Anna}a| |{code=php}$a = [1];| |{code=html}<b>"},
    {"xenforo", "[QUOTE=\"Anna, post: 1, member: 2\"]a[QUOTE]b[/QUOTE][/QUOTE] [CODE=rich]x  [B]y[/B][/CODE] [ICODE]i[/ICODE]",
     "{q=Anna}a|{q=Anna q}b| |{code=rich}x  [B]y[/B]| i"},
    {"smf", "[quote author=Anna link=msg=5 date=1]a[/quote]\n[quote=\"Bob\"]b[/quote]\n[code=PHP]x[/code]", "{q=Anna}a|{q=Bob}b|{code=PHP}x"},
    {"mybb", "[quote=\"Anna\" pid=\"3\" dateline=\"1\"]a[/quote]\n[php]$a[/php]\n[code=x]y[/code]", "{q=Anna}a|{code=php}$a|[code=x]y[/code]"},
    {"mybb", "[code]\n  \tx\n  y[/code]", "{code}\tx|{code}  y"},
    {"smf", "a [php]$b[/php] c", "a $b c"},
    {"steam", "[quote=Anna]a[/quote]\n[code]x  [b]y[/b][/code]", "{q=Anna}a|{code}x  [b]y[/b]"},
    {"nexusmods", "[quote]a[/quote]\n[code]x[/code]", "{q}a|{code}x"},
};

TEST(ForumReaderTest, QuotationsAndCodeReadAsEachForumWritesThem) { ExpectReads(kQuoteAndCodeCases); }

// Deep nesting, crossing, many tags left open and many item codes: SMF closes them at the end
// (a link inside a link is text), XenForo shows them as text; either way every character is
// read once.
TEST(ForumReaderTest, DeepAndUnclosedTagsReadAsTheForumShowsThem) {
    std::string opened;
    for (int i = 0; i < 100000; ++i) opened += "[b]";
    opened += "[url][url]";
    EXPECT_EQ(Read({"smf", opened + "x", ""}), "<a [url]x>«b»[url]x</a>");
    EXPECT_EQ(Read({"xenforo", opened + "x", ""}), opened + "x");
    std::string nested;
    for (int i = 0; i < 100000; ++i) nested += "[i]";
    for (int i = 0; i < 100000; ++i) nested += "[/i]";
    EXPECT_EQ(Read({"smf", nested + "[i]y[/i]", ""}), "«i»y");
    // MyBB's nestable tags cross: each [/color] pairs with a color under all the sizes, and its
    // </span> closes the innermost span, a size.
    std::string crossing;
    for (int i = 0; i < 30000; ++i) crossing += "[color=red]";
    for (int i = 0; i < 30000; ++i) crossing += "[size=21]";
    crossing += "x";
    for (int i = 0; i < 30000; ++i) crossing += "[/color]";
    crossing += "y";
    for (int i = 0; i < 30000; ++i) crossing += "[/size]";
    EXPECT_EQ(Read({"mybb", crossing, ""}), "«24 #ff0000»x«#ff0000»y");
    // SMF's item codes on one line: each closes the one before, the last one's end goes to its
    // list's (the first one ends the line), which keeps the next line in it; the line is
    // searched once.
    std::string items, itemsRead;
    for (int i = 0; i < 50000; ++i) {
        items += "[*]x";
        itemsRead += i == 0 ? "{L1b}x" : "|{L1b}x";
    }
    EXPECT_EQ(Read({"smf", items + "\n[/b]", ""}), itemsRead + "[/b]");
    std::string inLink = "[url]";
    for (int i = 0; i < 50000; ++i) inLink += "[b]x";
    const std::string shown(50000, 'x');
    EXPECT_EQ(Read({"smf", inLink, ""}), "<a " + shown + ">«b»" + shown + "</a>");
}

// phpBB reads 5000 tags of one name in a post; the others are text.
TEST(ForumReaderTest, PhpbbReadsAtMostItsTagLimit) {
    std::string post, read = "«b»";
    for (int i = 0; i < 5001; ++i) post += "[b]x[/b] ";
    for (int i = 0; i < 5000; ++i) read += i == 0 ? "x«» " : "«b»x«» ";
    EXPECT_EQ(Read({"phpbb", post, ""}), read + "[b]x[/b] ");
    EXPECT_EQ(Read({"mybb", post, ""}).find("[b]"), std::string::npos);
}

TEST(ForumReaderTest, UnknownForumIsReported) {
    RichText document;
    try {
        ReadForumPost(u"x", "ipb", kBody, document);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "unknown forum 'ipb' (phpbb, vbulletin, xenforo, smf, mybb, steam, nexusmods)");
    }
}

}  // namespace
