// SPDX-License-Identifier: MIT
// Links as the forums' presets write them: the short form only for a link whose text is its
// target and holds no tag, no tag for a target a post cannot lead to, "http://" in front of a
// host without a scheme, an e-mail address through the forum's e-mail tag, and no link lost
// at an item's start or over a change of formatting.
#include <gtest/gtest.h>

#include <string>

#include "support/preset_output.h"

namespace tagwright::testing {
namespace {

struct LinkCase {
    const char* name;
    std::string document;
    // The output of phpBB's, SMF's and Steam's presets (Steam has no color and no e-mail tag).
    std::string phpbb;
    std::string smf;
    std::string steam;
};

class LinkPresets : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkPresets, WriteLinksAReaderCanFollow) {
    EXPECT_EQ(PresetOutput(GetParam().document, "phpbb"), GetParam().phpbb);
    EXPECT_EQ(PresetOutput(GetParam().document, "smf"), GetParam().smf);
    EXPECT_EQ(PresetOutput(GetParam().document, "steam"), GetParam().steam);
}

std::string Name(const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; }

std::string Html(const std::string& body) { return "<html><body>" + body + "</body></html>"; }

INSTANTIATE_TEST_SUITE_P(
    Readers, LinkPresets,
    ::testing::Values(
        LinkCase{"TextIsTheTarget",
                 Html(R"(<p><a href="http://x.org/" style="text-decoration:none">http://x.org/</a> plain</p>)"
                      R"(<p><a href="http://x.org/">http://x.org/</a> styled</p>)"),
                 "[url=http://x.org/][color=#0000ee]http://x.org/[/color][/url] plain\n\n[url=http://x.org/][color=#0000ee][u]http://x.org/[/u][/color][/url] styled",
                 "[url=http://x.org/][color=#0000ee]http://x.org/[/color][/url] plain\n\n[url=http://x.org/][color=#0000ee][u]http://x.org/[/u][/color][/url] styled",
                 "[url]http://x.org/[/url] plain\n\n[url=http://x.org/][u]http://x.org/[/u][/url] styled"},
        LinkCase{"OverAFormattingChange", Html(R"(<p><a href="http://x.org/a">Link <b>bold</b> here</a> over</p>)"),
                 "[url=http://x.org/a][color=#0000ee][u]Link [b]bold[/b] here[/u][/color][/url] over",
                 "[url=http://x.org/a][color=#0000ee][u]Link [b]bold[/b] here[/u][/color][/url] over",
                 "[url=http://x.org/a][u]Link [b]bold[/b] here[/u][/url] over"},
        LinkCase{"AtAnItemsStart", Html(R"(<ul><li><a href="http://x.org/b">Link one</a> text</li></ul>)"),
                 "[list][*][url=http://x.org/b][color=#0000ee][u]Link one[/u][/color][/url] text[/list]",
                 "[list][li][url=http://x.org/b][color=#0000ee][u]Link one[/u][/color][/url] text[/li][/list]",
                 "[list][*][url=http://x.org/b][u]Link one[/u][/url] text[/list]"},
        LinkCase{"TargetsThatLeadNowhere",
                 Html(R"(<p><a href="file:///C:/data/test.png"><b>picture</b></a>, <a href="#_Toc1">Heading 1</a>, )"
                      R"(<a href="../any.rtf">rel</a>, <a href="javascript:alert(1);">js</a></p>)"),
                 "[color=#0000ee][b][u]picture[/u][/b][/color], [color=#0000ee][u]Heading 1[/u][/color], [color=#0000ee][u]rel[/u][/color], [color=#0000ee][u]js[/u][/color]",
                 "[color=#0000ee][b][u]picture[/u][/b][/color], [color=#0000ee][u]Heading 1[/u][/color], [color=#0000ee][u]rel[/u][/color], [color=#0000ee][u]js[/u][/color]",
                 "[b][u]picture[/u][/b], [u]Heading 1[/u], [u]rel[/u], [u]js[/u]"},
        LinkCase{"HostWithoutSchemeAndMail",
                 Html(R"(<p><a href="duckduckgo.com/">ddg</a> and <a href="mailto:me@x.org?subject=Hi">me@x.org</a></p>)"),
                 "[url=http://duckduckgo.com/][color=#0000ee][u]ddg[/u][/color][/url] and [email=me@x.org][color=#0000ee][u]me@x.org[/u][/color][/email]",
                 "[url=http://duckduckgo.com/][color=#0000ee][u]ddg[/u][/color][/url] and [email=me@x.org?subject=Hi][color=#0000ee][u]me@x.org[/u][/color][/email]",
                 "[url=http://duckduckgo.com/][u]ddg[/u][/url] and [url=mailto:me@x.org?subject=Hi][u]me@x.org[/u][/url]"},
        LinkCase{"WordsFields",
                 R"({\rtf1{\colortbl;\red0\green0\blue255;}{\field{\*\fldinst HYPERLINK "http://www.cnn.com/"}{\fldrslt \cf1\ul http://www.cnn.com/}} )"
                 R"({\field{\*\fldinst HYPERLINK "http://www.cnn.com/"}{\fldrslt http://www.cnn.com/}} )"
                 R"({\field{\*\fldinst HYPERLINK \\l "_Toc1"}{\fldrslt Heading\tab 3}} )"
                 R"({\field{\*\fldinst HYPERLINK "../../Desktop/any_document.rtf"}{\fldrslt \cf1\ul any}}})",
                 "[url=http://www.cnn.com/][color=#0000ff][u]http://www.cnn.com/[/u][/color][/url] [url]http://www.cnn.com/[/url] Heading\t3 [color=#0000ff][u]any[/u][/color]",
                 "[url=http://www.cnn.com/][color=#0000ff][u]http://www.cnn.com/[/u][/color][/url] [url]http://www.cnn.com/[/url] Heading\t3 [color=#0000ff][u]any[/u][/color]",
                 "[url=http://www.cnn.com/][u]http://www.cnn.com/[/u][/url] [url]http://www.cnn.com/[/url] Heading\t3 [u]any[/u]"}),
    Name);

}  // namespace
}  // namespace tagwright::testing
