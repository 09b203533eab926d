// SPDX-License-Identifier: MIT
// Hostile DOCX, ODT and flat ODT documents, made in the test: each fails with the exact
// message, naming the file and what is wrong, in bounded time and memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "errors.h"
#include "formats/document_file.h"
#include "support/zip_builder.h"

namespace tagwright {
namespace {

using testing::MakeDocx;
using testing::MakeFlatOdt;
using testing::MakeZip;

struct HostileCase {
    const char* name;
    std::function<std::string()> bytes;
    std::string message;
};

class HostilePackage : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePackage, FailsWithAClearMessage) {
    std::string message = "no error";
    try {
        ReadDocument(GetParam().bytes(), "report.docx");
    } catch (const Exception& error) {
        message = error.what();
    }
    EXPECT_EQ(message, GetParam().message);
}

std::string BillionLaughs(const std::string& root) {
    std::string doctype = "<!DOCTYPE r [<!ENTITY l0 \"ha\">";
    for (int i = 1; i < 10; ++i) {
        doctype += "<!ENTITY l" + std::to_string(i) + " \"" + std::string() +
                   [&] { std::string s; for (int k = 0; k < 10; ++k) s += "&l" + std::to_string(i - 1) + ";"; return s; }() + "\">";
    }
    return "<?xml version=\"1.0\"?>" + doctype + "]>" + root;
}

std::vector<std::pair<std::string, std::string>> ManyMembers() {
    std::vector<std::pair<std::string, std::string>> members;
    for (int i = 0; i < 10001; ++i) members.emplace_back("m" + std::to_string(i), "");
    return members;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, HostilePackage,
    ::testing::Values(
        // 64 MiB of one repeated paragraph deflates about 1030 times.
        HostileCase{"ZipBomb",
                    [] {
                        std::string xml = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
                        xml += std::string(64 << 20, ' ');
                        return MakeZip({{"word/document.xml", xml}});
                    },
                    "report.docx: word/document.xml inflates to more than 1000 times its packed size (a zip bomb)"},
        HostileCase{"ManyMembers", [] { return MakeZip(ManyMembers()); },
                    "report.docx: zip archive of 10001 members (at most 10000 are read)"},
        HostileCase{"TruncatedArchive",
                    [] {
                        const std::string whole = MakeDocx("<w:p><w:r><w:t>text</w:t></w:r></w:p>");
                        return whole.substr(0, whole.size() / 2);
                    },
                    "report.docx: damaged or truncated zip archive (Not a zip archive)"},
        HostileCase{"NoDocumentPart", [] { return MakeZip({{"[Content_Types].xml", "<Types/>"}}); },
                    "report.docx: not a word-processing document (no word/document.xml)"},
        HostileCase{"OtherOpenDocument", [] { return MakeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}); },
                    "report.docx: an OpenDocument file of another kind (application/vnd.oasis.opendocument.spreadsheet), not a text document"},
        HostileCase{"BillionLaughsInDocx",
                    [] {
                        return MakeZip({{"word/document.xml",
                                         BillionLaughs("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>&l9;</w:t></w:r></w:p></w:body></w:document>")}});
                    },
                    "report.docx: word/document.xml declares the entity \"l0\", which is not read"},
        HostileCase{"BillionLaughsInFlatOdt",
                    [] {
                        const std::string flat = MakeFlatOdt("", "<text:p>&l9;</text:p>");
                        const std::size_t root = flat.find("<office:document");
                        return BillionLaughs(flat.substr(root));
                    },
                    "report.docx: the flat OpenDocument file declares the entity \"l0\", which is not read"},
        HostileCase{"ExternalEntity",
                    [] {
                        return MakeZip({{"word/document.xml",
                                         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body></w:document>"}});
                    },
                    "report.docx: word/document.xml declares the external entity \"x\", which is not read"},
        HostileCase{"MalformedXml", [] { return MakeDocx("<w:p><w:r><w:t>text</w:r></w:p>"); },
                    "report.docx: word/document.xml is not well-formed XML (line 1: mismatched tag)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting 200 000 elements deep costs memory in proportion, never the stack.
TEST(HostilePackageDepth, DeepNestingReads) {
    std::string body;
    for (int i = 0; i < 200000; ++i) body += "<w:sdt>";
    body += "<w:p><w:r><w:t>deep</w:t></w:r></w:p>";
    for (int i = 0; i < 200000; ++i) body += "</w:sdt>";
    EXPECT_EQ(ReadDocument(MakeDocx(body), "deep.docx").Text(), u"deep\r\n");
}

}  // namespace
}  // namespace tagwright
