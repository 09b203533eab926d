#include "document_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "errors.h"
#include "write_call.h"

using namespace tagwright;
namespace fs = std::filesystem;

namespace {

const fs::path kDocuments = fs::path(TAGWRIGHT_TEST_DATA) / "documents";

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Put(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

template <class Error, class Action>
void ExpectFailure(Action action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

RichText SampleDocument() {
    CharFormat bold;
    bold.bold = true;
    bold.autoColor = false;
    bold.rgb = 0x0000FF;
    CharFormat italic;
    italic.italic = true;
    italic.family = "Arial";
    italic.heightTwips = 230;
    RichText document;
    document.text(u"Bold", bold);
    document.text(u" text", CharFormat{});
    document.paragraphBreak(bold);
    document.text(u"caf\u00E9 \U0001F600", italic);
    return document;
}

void ExpectSameDocument(const RichText& actual, const RichText& expected) {
    ASSERT_EQ(actual.Text(), expected.Text());
    for (std::int32_t p = 0; p < expected.TextLength(); ++p) {
        EXPECT_EQ(actual.formatAt(p), expected.formatAt(p)) << "position " << p;
    }
}

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "document_file_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    std::string PathOf(const char* name) const { return (dir_ / name).string(); }

    // Names in the folder: shows that no temporary file is left behind.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(DocumentFileTest, LoadsByContentWhateverTheName) {
    const RichText rtfInTxt = LoadDocumentFile((kDocuments / "formatted.txt").string());
    EXPECT_EQ(rtfInTxt.Text(), u"Bold text\r\n");
    EXPECT_TRUE(rtfInTxt.formatAt(0).bold);
    EXPECT_EQ(rtfInTxt.formatAt(0).family, "Arial");
    EXPECT_FALSE(rtfInTxt.formatAt(5).bold);

    const RichText textInRtf = LoadDocumentFile((kDocuments / "plain.rtf").string());
    EXPECT_EQ(textInRtf.Text(), u"Hello {\\b not rtf}\r\nworld\r\n");
    EXPECT_EQ(textInRtf.formatAt(0), defaultCharFormat());

    Put(PathOf("empty.rtf"), "");
    EXPECT_EQ(LoadDocumentFile(PathOf("empty.rtf")).TextLength(), 0);
}

TEST_F(DocumentFileTest, RefusesWhatCannotBeOpenedAsAFile) {
    fs::create_directory(PathOf("folder"));
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0644), 0);
    // The path is reported exactly as passed, doubled slash and all.
    for (const std::string& path : {dir_.string() + "//missing.rtf", PathOf("folder"), PathOf("fifo")}) {
        ExpectFailure<EFOpenError>([&] { LoadDocumentFile(path); }, "Cannot open file " + path);
    }
}

TEST_F(DocumentFileTest, SavesRtfUnderExactlyTheGivenName) {
    const RichText document = SampleDocument();
    for (const char* name : {"document", "notes.txt"}) {
        SaveDocumentFile(document, PathOf(name));
        EXPECT_TRUE(Contents(PathOf(name)).starts_with("{\\rtf1")) << name;
        ExpectSameDocument(LoadDocumentFile(PathOf(name)), document);
    }
    EXPECT_EQ(Entries(), (std::set<std::string>{"document", "notes.txt"}));
}

TEST_F(DocumentFileTest, ReplacesAnExistingFileKeepingItsPermissions) {
    const std::string path = PathOf("old.rtf");
    Put(path, "old contents that are longer than nothing");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    SaveDocumentFile(SampleDocument(), path);
    ExpectSameDocument(LoadDocumentFile(path), SampleDocument());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(Entries(), (std::set<std::string>{"old.rtf"}));
}

TEST_F(DocumentFileTest, WritesThroughASymbolicLink) {
    Put(PathOf("real.rtf"), "old");
    fs::create_symlink("real.rtf", PathOf("link.rtf"));
    SaveDocumentFile(SampleDocument(), PathOf("link.rtf"));
    EXPECT_TRUE(fs::is_symlink(PathOf("link.rtf")));
    EXPECT_EQ(fs::read_symlink(PathOf("link.rtf")), "real.rtf");
    ExpectSameDocument(LoadDocumentFile(PathOf("real.rtf")), SampleDocument());
}

TEST_F(DocumentFileTest, RefusesToCreateAndLeavesEverythingAsItWas) {
    const std::string readOnly = PathOf("read-only.rtf");
    Put(readOnly, "keep me");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    for (const std::string& path : {readOnly, PathOf("missing-folder/new.rtf")}) {
        ExpectFailure<EFCreateError>([&] { SaveDocumentFile(SampleDocument(), path); }, "Cannot create file " + path);
    }
    EXPECT_EQ(Contents(readOnly), "keep me");
    EXPECT_EQ(Entries(), (std::set<std::string>{"read-only.rtf"}));
}

// Writes a few bytes, then reports a full disk.
ssize_t FailingWrite(int fd, const void* data, std::size_t size) {
    if (::lseek(fd, 0, SEEK_CUR) > 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, std::min<std::size_t>(size, 16));
}

// Puts a write call in place for one scope.
class WriteCallSwap {
public:
    explicit WriteCallSwap(WriteCall call) : previous_(ReplaceWriteCall(call)) {}
    WriteCallSwap(const WriteCallSwap&) = delete;
    WriteCallSwap& operator=(const WriteCallSwap&) = delete;
    ~WriteCallSwap() { ReplaceWriteCall(previous_); }

private:
    WriteCall previous_;
};

TEST_F(DocumentFileTest, FailedWriteLeavesThePreviousFileWholeAndNoTemporaryFile) {
    const std::string path = PathOf("precious.rtf");
    Put(path, "the previous version");
    {
        const WriteCallSwap failing(FailingWrite);
        ExpectFailure<EWriteError>([&] { SaveDocumentFile(SampleDocument(), path); }, "Failed to Save Stream");
    }
    EXPECT_EQ(Contents(path), "the previous version");
    EXPECT_EQ(Entries(), (std::set<std::string>{"precious.rtf"}));
}

}  // namespace
