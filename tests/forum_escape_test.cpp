// SPDX-License-Identifier: MIT
// Literal brackets through every shipped dialect, read back by a model of each forum's own
// pairing rules (support/forum_parsers.h): the forum must show the document's characters
// exactly, bold where the document is bold, and bracket texts it would not read as markup must
// reach it as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/plain/plain_text_export.h"
#include "model/memo.h"
#include "rules/dialects.h"
#include "rules/rules.h"
#include "support/document_builder.h"
#include "support/forum_parsers.h"
#include "support/scan_harness.h"
#include "text/text_codec.h"

namespace tagwright::testing {
namespace {

struct EscapeCase {
    const char* name;
    std::u16string_view before;
    std::u16string_view bold;  // a bold run between the two plain ones
    std::u16string_view after;
    bool leftAlone = false;    // nothing in it is markup: the text must reach the forum as it is
};

const EscapeCase kCases[] = {
    {"tags in prose", u"type [b]text[/b] to get bold", u"", u""},
    {"opening tags never closed in the text", u"a[i] and b[u] rest", u"", u""},
    {"closing tag inside bold", u"x ", u"see [/b] here", u" y"},
    {"opening tag inside bold", u"x ", u"and [b]deeper", u" y"},
    {"quote with a name", u"[quote=Anna]hi[/quote]", u"", u""},
    {"links", u"[url]http://example.org[/url] and [URL=http://a.b]c[/URL]", u"", u""},
    {"an unclosed tag", u"an unclosed [b] bolds nothing", u"", u""},
    {"tags the presets never write", u"[code]x[/code] [list][*]one[/list] [img]a.png[/img] [noparse]n[/noparse]", u"", u""},
    {"upper case and attributes", u"[B]loud[/B] [quote author=x]q[/quote] [b:1]s[/b:1]", u"", u""},
    {"escape texts of the forums", u"[nobbc][[/nobbc] [PLAIN]p[/PLAIN] [font=inherit][/font]", u"", u""},
    // SMF's item codes start a list item anywhere in the text, as "[*]" does on every forum.
    {"list item marks in prose", u"[*] bullet, a [x] box, [o], [O], [0], [@], [+] and [#] ", u"", u""},
    {"bracket texts no forum reads", u"see [sic], note [1], [\u2026] and [bold], [[y]] or [", u"", u"", true},
    {"a bracket at the end of bold", u"x ", u"bold [", u" y", true},
};

class ForumEscapeTest : public ::testing::TestWithParam<Forum> {};

TEST_P(ForumEscapeTest, ForumShowsTheDocumentsCharacters) {
    const Forum& forum = GetParam();
    Memo memo;
    TTextsToFind rules;
    LoadRules(memo, rules, DialectPath(forum.dialect));
    for (const EscapeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RichText document = documentOf({{c.before, format()}, {c.bold, format(fsBold)}, {c.after, format()}});
        const std::string untagged = PlainTextExport(document);
        ScanHarness harness(document, rules);
        harness.scan.ScanAllText();
        const std::string tagged = PlainTextExport(document);
        if (c.leftAlone && c.bold.empty()) {
            EXPECT_EQ(tagged, untagged);
        }

        const Shown shown = ReadPost(CodePoints(Utf8ToUtf16(tagged)), forum.parser);
        const std::u32string expected = CodePoints(Utf8ToUtf16(untagged));
        ASSERT_EQ(shown.text, expected) << tagged;
        const std::size_t boldStart = c.before.size();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const bool inBold = i >= boldStart && i < boldStart + c.bold.size() && expected[i] != U' ';
            if (expected[i] == U' ') continue;  // trimmed tags leave blanks at a run's ends outside
            EXPECT_EQ(shown.styles[i], inBold ? fsBold : 0) << "at " << i << " of " << tagged;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, ForumEscapeTest, ::testing::ValuesIn(Forums()),
                         [](const auto& info) { return info.param.dialect; });

}  // namespace
}  // namespace tagwright::testing
