// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/rtf/rtf_reader.h"
#include "support/file_bytes.h"
#include "support/run_collector.h"

namespace tagwright {
namespace {

using testing::FileBytes;
using testing::RunCollector;

const std::filesystem::path kCorpus = TAGWRIGHT_CORPUS_DIR;

RunCollector ReadCorpusFile(const std::string& name) {
    RunCollector collector;
    ReadRtf(FileBytes(kCorpus / name), collector);
    return collector;
}

// Word 2016 headings carry their size and color only through the paragraph style.
TEST(RtfCorpus, WordHeadingsTakeFormatFromStyles) {
    const RunCollector doc = ReadCorpusFile("word2016-headings.rtf");
    const auto* heading = doc.runWith("Heading 1");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->format.heightTwips, 320);
    EXPECT_FALSE(heading->format.foreground.automatic);
    EXPECT_EQ(heading->format.foreground.rgb, 0x96542Fu);  // \cf19 = \red47\green84\blue150
}

TEST(RtfCorpus, RichEditAutomaticAndExplicitColors) {
    const RunCollector doc = ReadCorpusFile("richedit-colors.rtf");
    const auto* normal = doc.runWith("Normal Line 1");
    const auto* green = doc.runWith("Colored Line");
    const auto* white = doc.runWith("Colored & Highlighted Line");
    ASSERT_TRUE(normal && green && white);
    EXPECT_TRUE(normal->format.foreground.automatic);
    EXPECT_EQ(green->format.color(), 0x00FF00);
    EXPECT_EQ(white->format.color(), 0xFFFFFF);
    EXPECT_EQ(normal->format.heightTwips, 170);
    EXPECT_EQ(normal->format.family, "Courier New");
}

TEST(RtfCorpus, TextComesThroughInItsScript) {
    struct Expectation {
        const char* file;
        const char* text;
    };
    const Expectation cases[] = {
        {"wordpad-gothic-surrogates.rtf", "𐌲𐌿𐍄𐌹𐍃𐌺"},   // negative \u surrogate pairs
        {"textedit-gb2312.rtf", "印刷情况反映"},           // \ansicpg936 byte pairs
        {"word97-ms932.rtf", "こんにちは"},                // \fcharset128 byte pairs
        {"word2007-uc-doubling.rtf", "0 年 abc 念"},       // \uc2 skips a byte pair once
        {"word2002-hebrew.rtf", "פרטים אישיים"},           // \ansicpg1255
        {"lo-test-mac-codepage.rtf", "ÒÚÛ"},              // \mac: \'f1\'f2\'f3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_NE(ReadCorpusFile(c.file).plainText().find(c.text), std::string::npos);
    }
}

TEST(RtfCorpus, SkippedContentStaysOut) {
    EXPECT_EQ(ReadCorpusFile("lo-test-bin-skipping.rtf").plainText(), "text\r\n");
    const std::string commented = ReadCorpusFile("word2007-comment.rtf").plainText();
    EXPECT_NE(commented.find("Here is some text"), std::string::npos);
    EXPECT_EQ(commented.find("Here is a comment"), std::string::npos);
}

// Word 2002 writes Hebrew runs as "\ltrch\ab\af35 \rtlch\b\f37\fs24": bold David, 12 points.
TEST(RtfCorpus, HebrewRightToLeftRunKeepsBold) {
    const RunCollector doc = ReadCorpusFile("word2002-hebrew.rtf");
    const auto* run = doc.runWith("פרטים אישיים");
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->format.bold);
    EXPECT_EQ(run->format.heightTwips, 240);
    EXPECT_EQ(run->format.family, "David");
}

}  // namespace
}  // namespace tagwright
