// SPDX-License-Identifier: MIT
// Real HTML from word processors' clipboards and exports: every file loads as HTML with text
// and no leaked markup, and spot checks of the formats a word processor shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/html/html_reader.h"
#include "support/char_format_printer.h"
#include "support/file_bytes.h"
#include "support/run_collector.h"

namespace tagwright {
namespace {

using testing::FileBytes;
using testing::RunCollector;

const std::filesystem::path kCorpus = TAGWRIGHT_HTML_CORPUS_DIR;

RunCollector ReadCorpusFile(const std::string& name) {
    RunCollector collector;
    ReadHtml(FileBytes(kCorpus / name), collector);
    return collector;
}

const RunCollector::Run& RunWith(const RunCollector& runs, const std::string& needle) {
    const auto* run = runs.runWith(needle);
    if (run == nullptr) throw std::runtime_error("no run holds \"" + needle + "\"");
    return *run;
}

TEST(HtmlCorpus, GoogleDocsBoldWrapperIsNotBold) {
    const RunCollector runs = ReadCorpusFile("gdocs-clip-bold-wrapper.html");
    const auto& run = RunWith(runs, "Hello world");
    EXPECT_FALSE(run.format.bold);
    EXPECT_EQ(run.format.heightTwips, 220);
    EXPECT_FALSE(run.format.foreground.automatic);  // Google Docs writes color:#000000
    EXPECT_EQ(run.format.foreground.rgb, 0u);
}

// AbiWord's pages as a browser shows them: its *.class rules apply, and what follows an
// unclosed <h1> stays in it.
TEST(HtmlCorpus, AbiWordPagesAsABrowserShowsThem) {
    const RunCollector vexi = ReadCorpusFile("abiword-vexi.html");
    const auto& code = RunWith(vexi, "surface object").format;
    EXPECT_EQ(code.family, "Courier New");
    EXPECT_EQ(code.heightTwips, 200);
    EXPECT_EQ(RunWith(vexi, "parent box").format.style(), fsUnderline);
    EXPECT_EQ(RunWith(vexi, "fill").format.style(), fsBold);
    EXPECT_EQ(RunWith(vexi, "(string)").format.style(), fsItalic);
    const RunCollector corner = ReadCorpusFile("abiword-corner-cases.html");
    EXPECT_EQ(RunWith(corner, "beginning").format.style(), fsBold);
}

TEST(HtmlCorpus, LibreOfficeStylesColorsAndSizes) {
    const RunCollector styles = ReadCorpusFile("lo63-clip-basic-styles.html");
    EXPECT_EQ(RunWith(styles, "bold").format.style(), fsBold);
    EXPECT_EQ(RunWith(styles, "italic").format.style(), fsItalic);
    EXPECT_EQ(RunWith(styles, "underline").format.style(), fsUnderline);
    EXPECT_EQ(RunWith(styles, "strikethrough").format.style(), fsStrikeOut);

    const RunCollector colors = ReadCorpusFile("lo63-clip-font-color.html");
    EXPECT_EQ(RunWith(colors, "Font color").format.color(), 0x227612);  // <font color="#127622">
    EXPECT_TRUE(RunWith(colors, "Background color").format.foreground.automatic);

    const RunCollector sizes = ReadCorpusFile("lo63-clip-font-sizes.html");
    EXPECT_EQ(RunWith(sizes, "6").format.heightTwips, 120);  // <font size="1" style="font-size: 6pt">
    EXPECT_EQ(RunWith(sizes, "16").format.heightTwips, 320);
    EXPECT_EQ(RunWith(sizes, "Different font sizes").format.heightTwips, 240);
}

// Word's clipboard sets the size and font through its style sheet (p.MsoNormal); the same
// text copied through Safari carries them inline. Both read the same.
TEST(HtmlCorpus, WordStyleSheetAndComputedStylesAgree) {
    for (const char* file : {"word2016-clip-multiple-styles.html", "word2016-safari-clip-multiple-styles.html"}) {
        SCOPED_TRACE(file);
        const RunCollector runs = ReadCorpusFile(file);
        EXPECT_EQ(RunWith(runs, "bold").format.style(), fsBold);
        EXPECT_EQ(RunWith(runs, "bold").format.heightTwips, 220);
        EXPECT_EQ(RunWith(runs, "bold").format.family, "Calibri");
        EXPECT_EQ(RunWith(runs, "italics").format.style(), fsItalic);
        EXPECT_EQ(RunWith(runs, "foo").format.style(), fsBold | fsUnderline);
        EXPECT_EQ(RunWith(runs, "Third").format.style(), fsStrikeOut);
        EXPECT_EQ(RunWith(runs, "space on e").format.style(), fsBold | fsItalic);
    }
}

}  // namespace
}  // namespace tagwright
