// SPDX-License-Identifier: MIT
#include "model/memo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "errors.h"

using namespace tagwright;

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const Memo& memo) {
    Lines lines;
    for (std::size_t i = 0; i < memo.Count(); ++i) {
        lines.push_back(memo.Strings(i));
    }
    return lines;
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

class MemoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "memo_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        memo_.LoadFromBytes("earlier\r\ntext");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string PathOf(const char* name) const { return (dir_ / name).string(); }

    // The memo must be unchanged after a failed load.
    void ExpectEarlierTextKept() const { EXPECT_EQ(LinesOf(memo_), (Lines{"earlier", "text"})); }

    std::filesystem::path dir_;
    Memo memo_;
};

}  // namespace

TEST(Memo, DividesBytesIntoLines) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"single break", "\r\n", {""}},
        {"two breaks", "\n\n", {"", ""}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"final CR LF not counted", "a\r\nb\r\n", {"a", "b"}},
        {"only one final empty line dropped", "a\r\n\r\n", {"a", ""}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"blanks kept", " a\t\r\n b ", {" a\t", " b "}},
        {"NUL ends the text mid-line", std::string("ab\0cd\r\nef", 9), {"ab"}},
        {"NUL first", std::string("\0abc", 4), {}},
        // Invalid bytes after the NUL must not turn the text to Windows-1252.
        {"NUL before invalid UTF-8", std::string("o\xC3\xA9\0\xE9", 5), {"o\xC3\xA9"}},
        {"byte-order mark kept in line 0", "\xEF\xBB\xBF#Size\r\n14", {"\xEF\xBB\xBF#Size", "14"}},
        {"UTF-8", "\xE2\x82\xAC\r\n\xF0\x9F\x98\x80", {"\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
        {"invalid UTF-8 read as Windows-1252", "caf\xE9\r\n\x93q\x94",
         {"caf\xC3\xA9", "\xE2\x80\x9Cq\xE2\x80\x9D"}},
        {"line cut to 4096 characters", std::string(5000, 'a') + "\r\nb", {std::string(4096, 'a'), "b"}},
        {"cut counts code points", Repeat("\xC3\xA9", 5000), {Repeat("\xC3\xA9", 4096)}},
        {"cut never splits a sequence", std::string(4095, 'a') + "\xE2\x82\xAC" + "b",
         {std::string(4095, 'a') + "\xE2\x82\xAC"}},
        {"4096 characters stay whole", std::string(4096, 'a'), {std::string(4096, 'a')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Memo memo;
        memo.LoadFromBytes(c.bytes);
        EXPECT_EQ(LinesOf(memo), c.expected);
        EXPECT_EQ(memo.Strings(memo.Count()), "");
        EXPECT_EQ(memo.Strings(memo.Count() + 7), "");
    }
}

TEST(Memo, TextJoinsLinesWithCrLfAndKeepsWholeLines) {
    Memo memo;
    const std::string longLine(5000, 'x');
    memo.LoadFromBytes("a\nb\r" + longLine + "\n");
    EXPECT_EQ(memo.Text(), "a\r\nb\r\n" + longLine + "\r\n");
}

// The clipboard route: Clear, then SetLine0, must leave exactly the text and no line break.
TEST(Memo, ClearThenSetLine0HoldsExactlyThatText) {
    Memo memo;
    memo.LoadFromBytes("one\r\ntwo\r\n");
    memo.Clear();
    EXPECT_EQ(memo.Count(), 0u);
    EXPECT_EQ(memo.Text(), "");
    memo.SetLine0("[/b]");
    EXPECT_EQ(memo.Text(), "[/b]");
    EXPECT_EQ(LinesOf(memo), (Lines{"[/b]"}));
    memo.SetLine0("clRed");
    EXPECT_EQ(memo.Text(), "clRed");
}

TEST(Memo, SetLine0ReplacesOnlyTheFirstLine) {
    Memo memo;
    memo.LoadFromBytes("one\r\ntwo\r\n");
    memo.SetLine0("first");
    EXPECT_EQ(memo.Text(), "first\r\ntwo\r\n");
    EXPECT_EQ(LinesOf(memo), (Lines{"first", "two"}));
}

TEST_F(MemoFileTest, LoadsARegularFile) {
    std::ofstream(PathOf("rules.ini"), std::ios::binary) << "#Size\r\n14\rbig\n";
    memo_.LoadFromFile(PathOf("rules.ini"));
    EXPECT_EQ(LinesOf(memo_), (Lines{"#Size", "14", "big"}));
}

TEST_F(MemoFileTest, OpenFailuresNameThePathAsPassedAndKeepTheText) {
    std::filesystem::create_directory(dir_ / "folder.ini");
    // A FIFO without a writer would block a plain open.
    ASSERT_EQ(::mkfifo(PathOf("fifo.ini").c_str(), 0600), 0);
    for (const std::string& path : {PathOf("missing.ini"), PathOf("folder.ini"), PathOf("fifo.ini"),
                                    PathOf("folder.ini") + "/", std::string("")}) {
        SCOPED_TRACE(path);
        try {
            memo_.LoadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
        }
        ExpectEarlierTextKept();
    }
}

TEST_F(MemoFileTest, FileBeyondCapacityFailsBeforeReadingAndKeepsTheText) {
    const std::string path = PathOf("huge.ini");
    std::ofstream(path, std::ios::binary) << "#Size";
    // Sparse: the size is what counts, so the test needs no disk space.
    std::filesystem::resize_file(path, Memo::kCapacityBytes + 1);
    EXPECT_THROW(
        {
            try {
                memo_.LoadFromFile(path);
            } catch (const EInvalidOperation& e) {
                EXPECT_STREQ(e.what(), "Text exceeds memo capacity");
                throw;
            }
        },
        EInvalidOperation);
    ExpectEarlierTextKept();

    std::filesystem::resize_file(path, Memo::kCapacityBytes);
    memo_.LoadFromFile(path);
    EXPECT_EQ(LinesOf(memo_), (Lines{"#Size"}));  // the zero bytes after it are a NUL
}
