// SPDX-License-Identifier: MIT
// Tagged text cut into posts within a forum's limit: every post within it and balanced on its
// own, the posts' texts put together the unsplit text, cuts at paragraph breaks, else behind a
// blank, else between two characters, never inside a character.

#include "formats/bbcode/post_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors.h"
#include "formats/plain/plain_text_export.h"
#include "model/memo.h"
#include "rules/dialects.h"
#include "scan/attribute_lookahead.h"
#include "scan/body_size.h"
#include "support/document_builder.h"
#include "support/forum_notation.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

const ForumNotation& Phpbb() { return Notations().front(); }

TTextsToFind Preset(const std::string& dialect) {
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(dialect));
    return rules;
}

struct Tagged {
    std::string text;
    std::int32_t bodyPoints;
};

Tagged Scan(RichText document, const TTextsToFind& rules) {
    ScanHarness harness(document, rules);
    harness.scan.ScanAllText();
    AttributeLookahead runs(document, true);
    return {PlainTextExport(document), BodySize(runs)};
}

// "[/b][/i]" for "[i][b]": the closing tags, by name, of the tags a post opens again.
std::string ClosingOf(const std::string& reopened) {
    std::string closing;
    for (std::size_t at = 0; at < reopened.size();) {
        const std::size_t end = reopened.find(']', at);
        const std::string tag = reopened.substr(at + 1, end - at - 1);
        closing = "[/" + tag.substr(0, tag.find('=')) + "]" + closing;
        at = end + 1;
    }
    return closing;
}

// Each post within the limit and balanced (no crossing, no empty pair), the tags a post closes
// at its end those the next opens again, the texts together the unsplit text, and the posts
// showing together what the unsplit text shows.
void ExpectWellCut(const std::vector<Post>& posts, const Tagged& tagged, PostLimit limit) {
    std::string joined;
    std::vector<Look> looks;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const Post& post = posts[i];
        EXPECT_EQ(post.closed, i + 1 < posts.size() ? ClosingOf(posts[i + 1].reopened) : "");
        EXPECT_LE(PostLength(post.whole(), limit.unit), limit.count) << post.whole();
        const ReadBack read = ReadForum(Utf8ToUtf16(post.whole()), Phpbb());
        EXPECT_EQ(read.fault, "") << post.whole();
        looks.insert(looks.end(), read.looks.begin(), read.looks.end());
        joined += post.text;
    }
    EXPECT_EQ(joined, tagged.text);
    EXPECT_EQ(looks, ReadForum(Utf8ToUtf16(tagged.text), Phpbb()).looks);
}

// Each post but the first opens `reopened` again and each but the last ends with `closed`,
// each within the limit, and the texts together are the unsplit text.
void ExpectReopenedInEachPost(const std::vector<Post>& posts, const std::string& text, PostLimit limit,
                              const std::string& reopened, const std::string& closed) {
    std::string joined;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].reopened, i == 0 ? "" : reopened);
        EXPECT_EQ(posts[i].closed, i + 1 < posts.size() ? closed : "");
        EXPECT_LE(PostLength(posts[i].whole(), limit.unit), limit.count);
        joined += posts[i].text;
    }
    EXPECT_EQ(joined, text);
}

TEST(PostSplit, ParagraphsGoWholeIntoPostsAndTagsOpenAgainAfterACut) {
    std::u16string paragraphs;
    for (int i = 0; i < 24; ++i) paragraphs += u"Paragraph " + Utf8ToUtf16(std::to_string(i)) + u" of bold text & more\n";
    RichText document = documentOf({{u"Plain start, then ", format()},
                                    {paragraphs, format(fsBold)},
                                    {u"big red end", format(fsItalic, 320, 0x0000FFu)},
                                    {u" and the body again.", format()}});
    const TTextsToFind rules = Preset("phpbb");
    const Tagged tagged = Scan(std::move(document), rules);
    const PostLimit limit{PostLength(tagged.text, PostUnit::HtmlCharacters) / 3 + 1, PostUnit::HtmlCharacters};

    const std::vector<Post> posts = SplitIntoPosts(tagged.text, rules, tagged.bodyPoints, limit);

    ASSERT_GE(posts.size(), 3u);
    ExpectWellCut(posts, tagged, limit);
    EXPECT_EQ(posts[1].reopened, "[b]");
    for (std::size_t i = 0; i + 1 < posts.size(); ++i) {
        EXPECT_TRUE(posts[i].text.ends_with('\n')) << "cut inside a paragraph: " << posts[i].text;
    }
}

// An item marker opens no tag to close: a cut list opens again as a list, and a post never ends
// right behind a marker.
TEST(PostSplit, ListItemsStayInTheirPosts) {
    std::string list = "[list]";
    for (int i = 0; i < 30; ++i) list += "[*]item number " + std::to_string(i) + "\n";
    list += "[/list]";
    const PostLimit limit{120, PostUnit::Characters};

    const std::vector<Post> posts = SplitIntoPosts(list, Preset("phpbb"), 10, limit);

    ASSERT_GE(posts.size(), 4u);
    ExpectReopenedInEachPost(posts, list, limit, "[list]", "[/list]");
    for (const Post& post : posts) EXPECT_FALSE(post.text.ends_with("[*]")) << post.text;
}

// Inside a code block the text's brackets are text: a cut reopens the code block alone.
TEST(PostSplit, CodeBlocksOpenAgainWithTheirTextAsItStands) {
    std::string code = "[quote=\"Anna\"][code=php]";
    for (int i = 0; i < 30; ++i) code += "  [b]line " + std::to_string(i) + "[/i]\n";
    code += "[/code][/quote]";
    const PostLimit limit{200, PostUnit::Characters};

    const std::vector<Post> posts = SplitIntoPosts(code, Preset("phpbb"), 10, limit);

    ASSERT_GE(posts.size(), 4u);
    ExpectReopenedInEachPost(posts, code, limit, "[quote=\"Anna\"][code=php]", "[/code][/quote]");
}

TEST(PostSplit, AParagraphLongerThanTheLimitIsCutBehindBlanks) {
    std::u16string words;
    for (int i = 0; i < 60; ++i) words += u"word" + Utf8ToUtf16(std::to_string(i)) + u" ";
    RichText document = documentOf({{u"Intro ", format()}, {words, format(fsBold | fsItalic)}, {u"end", format()}});
    const TTextsToFind rules = Preset("phpbb");
    const Tagged tagged = Scan(std::move(document), rules);
    const PostLimit limit{120, PostUnit::Characters};

    const std::vector<Post> posts = SplitIntoPosts(tagged.text, rules, tagged.bodyPoints, limit);

    ASSERT_GE(posts.size(), 4u);
    ExpectWellCut(posts, tagged, limit);
    for (std::size_t i = 0; i + 1 < posts.size(); ++i) EXPECT_TRUE(posts[i].text.ends_with(' ')) << posts[i].text;
}

// Two- and four-byte characters against a limit in bytes: every post within it, no character
// cut in two; a word longer than the limit is cut between its characters.
TEST(PostSplit, LimitInBytesNeverCutsACharacter) {
    RichText document = documentOf({{u"Привет мир, \U0001F600\U0001F600 ", format()},
                                    {u"жирный текст и ещё немного", format(fsBold)},
                                    {u" Длинноеслово\U0001F600безпробелов\U0001F600конец", format()}});
    const TTextsToFind rules = Preset("mybb");
    const Tagged tagged = Scan(std::move(document), rules);
    const PostLimit limit{23, PostUnit::Bytes};

    const std::vector<Post> posts = SplitIntoPosts(tagged.text, rules, tagged.bodyPoints, limit);

    ASSERT_GE(posts.size(), 5u);
    std::string joined;
    for (const Post& post : posts) {
        EXPECT_LE(post.whole().size(), 23u) << post.whole();
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(post.whole())), post.whole()) << "a character cut in two";
        joined += post.text;
    }
    EXPECT_EQ(joined, tagged.text);
}

TEST(PostSplit, ALimitThatCannotHoldTheTagsFails) {
    const TTextsToFind rules = Preset("phpbb");
    const Tagged tagged = Scan(documentOf({{u"plain ", format()}, {u"bold", format(fsBold)}}), rules);
    try {
        SplitIntoPosts(tagged.text, rules, tagged.bodyPoints, {7, PostUnit::Characters});
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "a post limit of 7 cannot hold one character with the tags around it");
    }
}

TEST(PostSplit, LengthsCountAsTheForumsDo) {
    struct Case {
        const char* text;
        PostUnit unit;
        std::int64_t length;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xF0\x9F\x98\x80", PostUnit::Characters, 3}, {"a\xC3\xA9\xF0\x9F\x98\x80", PostUnit::Bytes, 7},
        {"a&b<c>\"", PostUnit::HtmlCharacters, 22},             {"a&b<c>\"", PostUnit::Characters, 7},
        {"\xC3\xA9", PostUnit::HtmlCharacters, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(PostLength(c.text, c.unit), c.length) << c.text;
}

TEST(PostSplit, TextWithinTheLimitIsOnePost) {
    const TTextsToFind rules = Preset("smf");
    const Tagged tagged = Scan(documentOf({{u"short ", format()}, {u"text", format(fsBold)}, {u"\n", format()}}), rules);
    const std::vector<Post> posts = SplitIntoPosts(tagged.text, rules, tagged.bodyPoints, rules.options.postLimit);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].whole(), tagged.text);
}

}  // namespace
}  // namespace tagwright::testing
