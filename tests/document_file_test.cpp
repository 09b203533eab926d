// SPDX-License-Identifier: MIT
#include "formats/document_file.h"

#include <gtest/gtest.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "errors.h"
#include "files/write_call.h"
#include "files/write_keeping_old.h"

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
    bold.foreground = tagwright::Color::Rgb(0x0000FF);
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

// A disk that fills up during long writes only: a short old content is copied aside and
// written back, the new content fails part-way.
ssize_t FailingLongWrite(int fd, const void* data, std::size_t size) {
    return size > 64 ? FailingWrite(fd, data, size) : ::write(fd, data, size);
}

// A disk that fills up whenever a file with more than one link is written, so that writing
// the old content back fails as well.
ssize_t FailingLinkedWrite(int fd, const void* data, std::size_t size) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_nlink > 1 ? FailingWrite(fd, data, size) : ::write(fd, data, size);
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
    const std::string link = PathOf("link.rtf");
    for (const bool linked : {false, true}) {
        for (const WriteCall failing : {FailingWrite, FailingLongWrite}) {
            SCOPED_TRACE(::testing::Message() << (linked ? "linked, " : "") << (failing == FailingWrite ? "full at once" : "full later"));
            Put(path, "the previous version");
            if (linked) {
                fs::create_hard_link(path, link);
            }
            {
                const WriteCallSwap swap(failing);
                ExpectFailure<EWriteError>([&] { SaveDocumentFile(SampleDocument(), path); }, "Failed to Save Stream");
            }
            EXPECT_EQ(Contents(path), "the previous version");
            const std::set<std::string> names =
                linked ? std::set<std::string>{"link.rtf", "precious.rtf"} : std::set<std::string>{"precious.rtf"};
            EXPECT_EQ(Entries(), names);
            if (linked) {
                EXPECT_EQ(fs::hard_link_count(path), 2U);
                EXPECT_TRUE(fs::equivalent(path, link));
                fs::remove(link);
            }
        }
    }
}

TEST_F(DocumentFileTest, HardLinkedTargetIsWrittenInPlaceKeepingItsLinks) {
    const std::string path = PathOf("shared.rtf");
    Put(path, std::string(4096, 'x'));  // longer than the new content, which must replace it all
    fs::create_hard_link(path, PathOf("other-name.rtf"));
    fs::create_directory(PathOf("folder"));
    fs::create_hard_link(path, PathOf("folder/third-name"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    SaveDocumentFile(SampleDocument(), path);

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 3U);
    EXPECT_EQ(after.st_mode, before.st_mode);
    for (const char* name : {"shared.rtf", "other-name.rtf", "folder/third-name"}) {
        ExpectSameDocument(LoadDocumentFile(PathOf(name)), SampleDocument());
    }
    EXPECT_EQ(Entries(), (std::set<std::string>{"folder", "other-name.rtf", "shared.rtf"}));
}

// Writing the old content back can fail too (the disk is as full as before): then the copy
// made before writing stays next to the target, whole.
TEST_F(DocumentFileTest, WhenEvenRestoringFailsTheCopyOfThePreviousContentStays) {
    const std::string path = PathOf("precious.rtf");
    Put(path, "the previous version");
    fs::create_hard_link(path, PathOf("link.rtf"));
    {
        const WriteCallSwap swap(FailingLinkedWrite);
        ExpectFailure<EWriteError>([&] { SaveDocumentFile(SampleDocument(), path); }, "Failed to Save Stream");
    }
    std::set<std::string> copies = Entries();
    copies.erase("precious.rtf");
    copies.erase("link.rtf");
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_TRUE(copies.begin()->starts_with(".precious.rtf.")) << *copies.begin();
    EXPECT_EQ(Contents(dir_ / *copies.begin()), "the previous version");
    EXPECT_EQ(fs::status(dir_ / *copies.begin()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Every extended attribute of a file, names and values, its ACL among them.
std::map<std::string, std::string> AttributesOf(const std::string& path) {
    std::string names(64 * 1024, '\0');
    const ssize_t namesLength = ::listxattr(path.c_str(), names.data(), names.size());
    EXPECT_GE(namesLength, 0) << std::strerror(errno);
    names.resize(static_cast<std::size_t>(std::max<ssize_t>(namesLength, 0)));
    std::map<std::string, std::string> attributes;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(64 * 1024, '\0');
        const ssize_t valueLength = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        EXPECT_GE(valueLength, 0) << name;
        value.resize(static_cast<std::size_t>(std::max<ssize_t>(valueLength, 0)));
        attributes[name] = value;
    }
    return attributes;
}

// An ACL in the kernel's form: owner read and write, the user `uid` read, group read, others nothing.
std::string AclGrantingRead(std::uint32_t uid) {
    constexpr std::uint32_t kNoId = ACL_UNDEFINED_ID;
    const posix_acl_xattr_header header{POSIX_ACL_XATTR_VERSION};
    const posix_acl_xattr_entry entries[] = {
        {ACL_USER_OBJ, ACL_READ | ACL_WRITE, kNoId}, {ACL_USER, ACL_READ, uid}, {ACL_GROUP_OBJ, ACL_READ, kNoId},
        {ACL_MASK, ACL_READ, kNoId},                 {ACL_OTHER, 0, kNoId},
    };
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return bytes;
}

// Replacing a file keeps its user attributes and ACL, and adds none: the folder's default ACL,
// which a new file takes, is not given to a file that did not have an ACL.
TEST_F(DocumentFileTest, ReplacedFileKeepsItsExtendedAttributesAndAclAndGainsNone) {
    const std::string tagged = PathOf("tagged.rtf");
    const std::string plain = PathOf("plain.rtf");
    Put(tagged, "old");
    Put(plain, "old");
    if (::setxattr(tagged.c_str(), "user.origin", "scanner", 7, 0) != 0 && errno == ENOTSUP) {
        GTEST_SKIP() << "the temporary folder's file system does not support user extended attributes";
    }
    const std::string acl = AclGrantingRead(65534);
    for (const auto& [path, name] : {std::pair{tagged, "system.posix_acl_access"}, std::pair{dir_.string(), "system.posix_acl_default"}}) {
        if (::setxattr(path.c_str(), name, acl.data(), acl.size(), 0) != 0 && errno == ENOTSUP) {
            GTEST_SKIP() << "the temporary folder's file system does not support ACLs";
        }
    }
    for (const std::string& path : {tagged, plain}) {
        SCOPED_TRACE(path);
        const std::map<std::string, std::string> attributes = AttributesOf(path);
        const fs::perms permissions = fs::status(path).permissions();
        SaveDocumentFile(SampleDocument(), path);
        ExpectSameDocument(LoadDocumentFile(path), SampleDocument());
        EXPECT_EQ(AttributesOf(path), attributes);
        EXPECT_EQ(fs::status(path).permissions(), permissions);
    }
    EXPECT_EQ(AttributesOf(tagged).at("user.origin"), "scanner");
    EXPECT_EQ(AttributesOf(tagged).count("system.posix_acl_access"), 1U);
    EXPECT_EQ(AttributesOf(plain).count("system.posix_acl_access"), 0U);
}

}  // namespace
