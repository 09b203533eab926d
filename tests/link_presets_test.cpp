// SPDX-License-Identifier: MIT
// Links as the forums' presets write them: the short form only for a link whose text is its
// target and holds no tag, no tag for a target a post cannot lead to, "http://" in front of a
// host without a scheme, an e-mail address through the forum's e-mail tag, and no link lost
// at an item's start or over a change of formatting; inside a link, the color and underline
// that are only the document's link look are left to the forum, and the writer's own stay.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/preset_case.h"
#include "support/zip_builder.h"

namespace tagwright::testing {
namespace {

// The output of phpBB's, SMF's and Steam's presets (Steam has no color and no e-mail tag).
using LinkCase = PresetCase<3>;
const std::array<const char*, 3> kLinkDialects = {"phpbb", "smf", "steam"};

class LinkPresets : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkPresets, WriteLinksAReaderCanFollow) { ExpectPresetPosts(GetParam().document, kLinkDialects, GetParam().posts); }

std::string Html(const std::string& body) { return "<html><body>" + body + "</body></html>"; }

INSTANTIATE_TEST_SUITE_P(
    Readers, LinkPresets,
    ::testing::Values(
        LinkCase{"TextIsTheTarget",
                 Html(R"(<p><a href="http://x.org/" style="text-decoration:none">http://x.org/</a> plain</p>)"
                      R"(<p><a href="http://x.org/">http://x.org/</a> styled</p>)"),
                 "[url=http://x.org/][color=#0000ee]http://x.org/[/color][/url] plain\n\n[url]http://x.org/[/url] styled",
                 "[url=http://x.org/][color=#0000ee]http://x.org/[/color][/url] plain\n\n[url]http://x.org/[/url] styled",
                 "[url]http://x.org/[/url] plain\n\n[url]http://x.org/[/url] styled"},
        LinkCase{"OverAFormattingChange", Html(R"(<p><a href="http://x.org/a">Link <b>bold</b> here</a> over</p>)"),
                 "[url=http://x.org/a]Link [b]bold[/b] here[/url] over",
                 "[url=http://x.org/a]Link [b]bold[/b] here[/url] over",
                 "[url=http://x.org/a]Link [b]bold[/b] here[/url] over"},
        LinkCase{"AtAnItemsStart", Html(R"(<ul><li><a href="http://x.org/b">Link one</a> text</li></ul>)"),
                 "[list][*][url=http://x.org/b]Link one[/url] text[/list]",
                 "[list][li][url=http://x.org/b]Link one[/url] text[/li][/list]",
                 "[list][*][url=http://x.org/b]Link one[/url] text[/list]"},
        // The link look of a link the post cannot make is not drawn either: it would promise a link.
        LinkCase{"TargetsThatLeadNowhere",
                 Html(R"(<p><a href="file:///C:/data/test.png"><b>picture</b></a>, <a href="#_Toc1">Heading 1</a>, )"
                      R"(<a href="../any.rtf">rel</a>, <a href="javascript:alert(1);">js</a></p>)"),
                 "[b]picture[/b], Heading 1, rel, js", "[b]picture[/b], Heading 1, rel, js",
                 "[b]picture[/b], Heading 1, rel, js"},
        LinkCase{"HostWithoutSchemeAndMail",
                 Html(R"(<p><a href="duckduckgo.com/">ddg</a> and <a href="mailto:me@x.org?subject=Hi">me@x.org</a></p>)"),
                 "[url=http://duckduckgo.com/]ddg[/url] and [email=me@x.org subject=\"Hi\"]me@x.org[/email]",
                 "[url=http://duckduckgo.com/]ddg[/url] and [email=me@x.org?subject=Hi]me@x.org[/email]",
                 "[url=http://duckduckgo.com/]ddg[/url] and [url=mailto:me@x.org?subject=Hi]me@x.org[/url]"},
        LinkCase{"HandChosenLookInsideALink",
                 Html(R"(<p><a href="http://x.org/c" style="color:#ff0000">red</a> )"
                      R"(<a href="http://x.org/d"><span style="font-size:20pt">big</span> <u>under</u></a></p>)"),
                 "[url=http://x.org/c][color=#ff0000][u]red[/u][/color][/url] [url=http://x.org/d][size=167]big[/size] "
                 "[color=#0000ee][u]under[/u][/color][/url]",
                 "[url=http://x.org/c][color=#ff0000][u]red[/u][/color][/url] [url=http://x.org/d][size=17pt]big[/size] "
                 "[color=#0000ee][u]under[/u][/color][/url]",
                 "[url=http://x.org/c][u]red[/u][/url] [url=http://x.org/d]big [u]under[/u][/url]"},
        LinkCase{"WordsFields",
                 R"({\rtf1{\colortbl;\red0\green0\blue255;}{\field{\*\fldinst HYPERLINK "http://www.cnn.com/"}{\fldrslt \cf1\ul http://www.cnn.com/}} )"
                 R"({\field{\*\fldinst HYPERLINK "http://www.cnn.com/"}{\fldrslt http://www.cnn.com/}} )"
                 R"({\field{\*\fldinst HYPERLINK \\l "_Toc1"}{\fldrslt Heading\tab 3}} )"
                 R"({\field{\*\fldinst HYPERLINK "../../Desktop/any_document.rtf"}{\fldrslt \cf1\ul any}}})",
                 "[url=http://www.cnn.com/][color=#0000ff][u]http://www.cnn.com/[/u][/color][/url] [url]http://www.cnn.com/[/url] Heading\t3 [color=#0000ff][u]any[/u][/color]",
                 "[url=http://www.cnn.com/][color=#0000ff][u]http://www.cnn.com/[/u][/color][/url] [url]http://www.cnn.com/[/url] Heading\t3 [color=#0000ff][u]any[/u][/color]",
                 "[url=http://www.cnn.com/][u]http://www.cnn.com/[/u][/url] [url]http://www.cnn.com/[/url] Heading\t3 [u]any[/u]"},
        LinkCase{"WordsHyperlinkStyle",
                 R"({\rtf1{\colortbl;\red5\green99\blue193;\red255\green0\blue0;}{\stylesheet{\*\cs15\ul\cf1 Hyperlink;}})"
                 R"({\field{\*\fldinst HYPERLINK "http://x.org/"}{\fldrslt {\cs15\ul\cf1 styled}}} )"
                 R"({\field{\*\fldinst HYPERLINK "http://x.org/"}{\fldrslt {\cs15\ul\cf2 red}}} )"
                 R"({\field{\*\fldinst HYPERLINK "http://x.org/"}{\fldrslt {\cs15\ul\cf1\b bold}}}})",
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][color=#ff0000][u]red[/u][/color][/url] "
                 "[url=http://x.org/][b]bold[/b][/url]",
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][color=#ff0000][u]red[/u][/color][/url] "
                 "[url=http://x.org/][b]bold[/b][/url]",
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][u]red[/u][/url] [url=http://x.org/][b]bold[/b][/url]"},
        LinkCase{"WordsHyperlinkStyleInADocx",
                 MakeDocx(R"(<w:p><w:hyperlink r:id="rId1"><w:r><w:rPr><w:rStyle w:val="Lien"/></w:rPr><w:t>styled</w:t></w:r></w:hyperlink>)"
                          R"(<w:r><w:t xml:space="preserve"> </w:t></w:r><w:hyperlink r:id="rId1"><w:r><w:rPr><w:rStyle w:val="Lien"/><w:color w:val="FF0000"/></w:rPr><w:t>red</w:t></w:r></w:hyperlink>)"
                          R"(<w:r><w:t xml:space="preserve"> </w:t></w:r><w:hyperlink r:id="rId1"><w:r><w:rPr><w:rStyle w:val="Lien"/><w:b/></w:rPr><w:t>bold</w:t></w:r></w:hyperlink></w:p>)",
                          R"(<w:style w:type="character" w:styleId="Lien0"><w:name w:val="Hyperlink"/><w:rPr><w:color w:val="0563C1"/><w:u w:val="single"/></w:rPr></w:style>)"
                          R"(<w:style w:type="character" w:styleId="Lien"><w:name w:val="Web link"/><w:basedOn w:val="Lien0"/></w:style>)",
                          {{"word/_rels/document.xml.rels",
                            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="http://x.org/" TargetMode="External"/></Relationships>)"}}),
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][color=#ff0000][u]red[/u][/color][/url] "
                 "[url=http://x.org/][b]bold[/b][/url]\n",
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][color=#ff0000][u]red[/u][/color][/url] "
                 "[url=http://x.org/][b]bold[/b][/url]\n",
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][u]red[/u][/url] [url=http://x.org/][b]bold[/b][/url]\n"},
        LinkCase{"LibreOfficesInternetLink",
                 MakeFlatOdt(R"(<style:style style:name="T1" style:family="text"><style:text-properties fo:color="#ff0000"/></style:style>)"
                             R"(<style:style style:name="T2" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>)"
                             R"(<style:style style:name="Internet_20_link" style:display-name="Internet link" style:family="text">)"
                             R"(<style:text-properties fo:color="#000080" style:text-underline-style="solid"/></style:style>)",
                             R"(<text:p><text:a xlink:href="http://x.org/">styled</text:a> )"
                             R"(<text:a xlink:href="http://x.org/"><text:span text:style-name="T1">red</text:span></text:a> )"
                             R"(<text:a xlink:href="http://x.org/"><text:span text:style-name="T2">bold</text:span></text:a></text:p>)"),
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][color=#ff0000][u]red[/u][/color][/url] "
                 "[url=http://x.org/][b]bold[/b][/url]\n",
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][color=#ff0000][u]red[/u][/color][/url] "
                 "[url=http://x.org/][b]bold[/b][/url]\n",
                 "[url=http://x.org/]styled[/url] [url=http://x.org/][u]red[/u][/url] [url=http://x.org/][b]bold[/b][/url]\n"}),
    PresetCaseName{});

}  // namespace
}  // namespace tagwright::testing
