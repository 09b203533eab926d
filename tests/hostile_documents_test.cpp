// SPDX-License-Identifier: MIT
// Hostile documents through the whole document load and save: every file is generated at run
// time in a fresh folder. Each either loads (and what comes out is pinned) or fails with the
// exact message; nothing crashes, blocks or leaves a half-written file behind.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "errors.h"
#include "formats/document_file.h"
#include "model/char_format.h"
#include "model/rich_text.h"
#include "text/text_codec.h"

using namespace tagwright;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards with everything in it.
class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tagwright-hostile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = pathOf(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
};

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

template <typename Action>
std::string messageOf(Action action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "no error";
}

// ---------------------------------------------------------------------------------------------
// Documents that load: what comes out is pinned.

struct LoadCase {
    const char* name;
    std::function<std::string()> bytes;
    std::u16string expectedText;
    // Further checks on the loaded document; may be empty.
    std::function<void(const RichText&)> check;
};

class HostileLoad : public HostileFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HostileLoad, LoadsWhatCanBeRead) {
    const std::string path = write("document", GetParam().bytes());
    const RichText document = LoadDocumentFile(path);
    EXPECT_EQ(Utf16ToUtf8(document.Text()), Utf16ToUtf8(GetParam().expectedText));
    if (GetParam().check) GetParam().check(document);
}

// The format of the first character whose text is `unit`.
CharFormat formatOf(const RichText& document, char16_t unit) {
    const std::u16string text = document.Text();
    const std::size_t position = text.find(unit);
    EXPECT_NE(position, std::u16string::npos);
    return document.formatAt(static_cast<std::int32_t>(position == std::u16string::npos ? 0 : position));
}

std::string colorTable(std::size_t entries) {
    std::string table = "{\\colortbl;";
    for (std::size_t i = 1; i < entries; ++i) {
        table += "\\red" + std::to_string(i % 256) + "\\green" + std::to_string(i / 256 % 256) + "\\blue7;";
    }
    return table + "}";
}

// One row definition of `merges` cells that each begin a vertical merge, reused by `rows`
// one-cell rows: only the cells the rows hold may cost anything.
std::string reusedMergeDefinition(std::size_t merges, std::size_t rows) {
    std::string document = "{\\rtf1\\trowd";
    for (std::size_t i = 1; i <= merges; ++i) document += "\\clvmgf\\cellx" + std::to_string(i);
    for (std::size_t i = 0; i < rows; ++i) document += " a\\cell\\row";
    return document + "}";
}

std::u16string repeated(std::u16string_view piece, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

std::string fontTable(std::size_t fonts) {
    std::string table = "{\\fonttbl";
    for (std::size_t i = 0; i < fonts; ++i) table += "{\\f" + std::to_string(i) + "\\fnil F" + std::to_string(i) + ";}";
    return table + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, HostileLoad,
    ::testing::Values(
        LoadCase{"EmptyFile", [] { return std::string(); }, u"", {}},
        LoadCase{"RtfSignatureOnly", [] { return std::string("{\\rtf"); }, u"", {}},
        LoadCase{"MillionOpenGroups", [] { return "{\\rtf1 a" + std::string(1000000, '{') + "deep"; }, u"adeep", {}},
        LoadCase{"MillionClosedGroups",
                 [] { return "{\\rtf1 a" + std::string(1000000, '{') + std::string(1000000, '}') + "b}"; }, u"ab", {}},
        LoadCase{"BinCountPastTheEnd", [] { return std::string("{\\rtf1 a\\bin100 {xyz}"); }, u"a", {}},
        LoadCase{"BinCountPast2To31", [] { return std::string("{\\rtf1 a\\bin2147483648 {xyz}}b"); }, u"a", {}},
        LoadCase{"UnicodeBeyond16BitsWraps", [] { return std::string("{\\rtf1 \\u-70000?\\u70000?}"); },
                 u"\uEE90\u1170", {}},
        LoadCase{"FontSizeNegativeAndHuge", [] { return std::string("{\\rtf1 {\\fs-10 n}{\\fs99999999 h}}"); }, u"nh",
                 [](const RichText& document) {
                     EXPECT_GE(formatOf(document, u'n').heightTwips, 0);
                     EXPECT_GT(formatOf(document, u'h').heightTwips, formatOf(document, u'n').heightTwips);
                 }},
        LoadCase{"ColorIndexBeyondTable",
                 [] { return std::string("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 r\\cf2 x\\cf99999 y}"); },
                 u"rxy",
                 [](const RichText& document) {
                     EXPECT_EQ(formatOf(document, u'r').color(), 0x0000FF);
                     EXPECT_EQ(formatOf(document, u'x').color(), clWindowText);
                     EXPECT_EQ(formatOf(document, u'y').color(), clWindowText);
                 }},
        LoadCase{"HundredThousandColors", [] { return "{\\rtf1" + colorTable(100000) + "\\cf99999 c}"; }, u"c",
                 [](const RichText& document) {
                     // Entry 99999: red 99999 % 256 = 159, green 99999 / 256 % 256 = 134, blue 7.
                     EXPECT_EQ(formatOf(document, u'c').color(), 0x07869F);
                 }},
        LoadCase{"HundredThousandFonts", [] { return "{\\rtf1" + fontTable(100000) + "\\f99999 f}"; }, u"f",
                 [](const RichText& document) { EXPECT_EQ(formatOf(document, u'f').family, "F99999"); }},
        LoadCase{"ManyMergedCellsReusedByManyRows", [] { return reusedMergeDefinition(50000, 50000); },
                 repeated(u"a\r\n", 50000),
                 [](const RichText& document) {
                     // Each row's cell begins a merge that the next row's ends: one row each.
                     EXPECT_EQ(document.ParagraphAt(0).cell.rowSpan, 1);
                     EXPECT_EQ(document.ParagraphAt(document.TextLength() - 3).cell.row, 49999);
                 }},
        LoadCase{"InvalidUtf8IsWindows1252", [] { return std::string("caf\xE9 \xC3(\x80\r\n\xFF"); },
                 u"caf\u00E9 \u00C3(\u20AC\r\n\u00FF",
                 [](const RichText& document) { EXPECT_EQ(document.formatAt(0), defaultCharFormat()); }}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Devices and pipes are no documents: "Cannot open file PATH", at once, also when reading
// them would never end (/dev/zero) or never begin (a FIFO whose writer sends nothing).
TEST_F(HostileFiles, DevicesAndPipesAreNoDocuments) {
    const std::string fifo = pathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int writer = ::open(fifo.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    const std::string linkToDevice = pathOf("zero.rtf");
    fs::create_symlink("/dev/zero", linkToDevice);
    for (const std::string& path : {std::string("/dev/null"), std::string("/dev/zero"), fifo, linkToDevice}) {
        // Run apart so that a load that blocks fails the test instead of hanging it.
        auto load = std::async(std::launch::async, [path] { return messageOf([&] { LoadDocumentFile(path); }); });
        if (load.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "loading " << path << " blocks";
            ::close(writer);  // the reader of the FIFO then meets its end
            writer = -1;
        }
        EXPECT_EQ(load.get(), "Cannot open file " + path);
    }
    if (writer >= 0) ::close(writer);
}

// A plain-text file of 200 MB, one long line after another: loads whole. Left out of
// sanitizer builds, where it would take minutes and several times the memory.
TEST_F(HostileFiles, LargePlainTextLoadsWhole) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "too slow under AddressSanitizer";
#endif
    constexpr std::size_t kLines = 200 * 1024;
    const std::string line = std::string(1022, 'x') + "\r\n";
    const std::string path = pathOf("large.txt");
    {
        std::ofstream file(path, std::ios::binary);
        for (std::size_t i = 0; i < kLines; ++i) file << line;
    }
    ASSERT_EQ(fs::file_size(path), 200u * 1024 * 1024);
    const RichText document = LoadDocumentFile(path);
    EXPECT_EQ(document.TextLength(), static_cast<std::int32_t>(kLines * line.size()));
    EXPECT_EQ(document.formatAt(document.TextLength() - 3), defaultCharFormat());
}

// ---------------------------------------------------------------------------------------------
// Saving: a failure leaves the old file whole and no temporary file behind.

RichText smallDocument() {
    RichText document;
    CharFormat bold;
    bold.bold = true;
    document.text(u"new ", defaultCharFormat());
    document.text(u"text", bold);
    return document;
}

// Save targets that no file can replace: refused before anything is written.
TEST_F(HostileFiles, SavingWhereNoFileCanGoFails) {
    fs::create_directory(pathOf("folder"));
    fs::create_directory_symlink("folder", pathOf("link-to-folder"));
    fs::create_symlink("loop-b", pathOf("loop-a"));
    fs::create_symlink("loop-a", pathOf("loop-b"));
    const std::set<std::string> before = entries();
    for (const char* name : {"folder", "link-to-folder", "loop-a", "folder/"}) {
        const std::string path = pathOf(name);
        EXPECT_EQ(messageOf([&] { SaveDocumentFile(smallDocument(), path); }), "Cannot create file " + path);
    }
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(fs::is_empty(pathOf("folder")));
}

// Font names with RTF syntax in them, or that no single code page holds, survive a save and
// a load: the writer escapes them as \'hh or \uN, and the reader must take both back.
TEST_F(HostileFiles, AwkwardFontNamesSurviveSaveAndLoad) {
    const std::string path = pathOf("fonts.rtf");
    for (const char* family : {"A;B{C}\\D", "\u03A9\u00E9\u20AC\u015F", "\u01C4 \u0416"}) {
        CharFormat format;
        format.family = family;
        RichText document;
        document.text(u"x", format);
        SaveDocumentFile(document, path);
        EXPECT_EQ(LoadDocumentFile(path).formatAt(0).family, family);
    }
}

// A real full disk: a small tmpfs mounted for the test, which needs root and a kernel that
// lets this process mount; skipped otherwise. A target with a second link is written in place
// rather than replaced, and must come out of the failure as whole.
TEST_F(HostileFiles, SavingOnFullDiskFailsAndKeepsOldFile) {
    const std::string disk = pathOf("disk");
    fs::create_directory(disk);
    if (::geteuid() != 0 || ::mount("tagwright-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    }
    const std::string path = disk + "/document.rtf";
    RichText large;
    large.text(std::u16string(256 * 1024, u'x'), defaultCharFormat());

    // Every name in the folder with its contents, per attempt; read before the disk goes away.
    std::vector<std::string> messages;
    std::vector<std::map<std::string, std::string>> left;
    for (const bool linked : {false, true}) {
        std::ofstream(path, std::ios::binary) << "old content";
        if (linked) fs::create_hard_link(path, disk + "/link.rtf");
        messages.push_back(messageOf([&] { SaveDocumentFile(large, path); }));
        left.emplace_back();
        for (const auto& entry : fs::directory_iterator(disk))
            left.back()[entry.path().filename().string()] = contentsOf(entry.path().string());
    }
    ::umount(disk.c_str());

    EXPECT_EQ(messages, (std::vector<std::string>{"Failed to Save Stream", "Failed to Save Stream"}));
    const std::map<std::string, std::string> single{{"document.rtf", "old content"}};
    const std::map<std::string, std::string> linked{{"document.rtf", "old content"}, {"link.rtf", "old content"}};
    EXPECT_EQ(left, (std::vector<std::map<std::string, std::string>>{single, linked}));
}

}  // namespace
