// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "scan/post_target.h"

namespace tagwright::testing {
namespace {

using Kind = PostTarget::Kind;

struct TargetCase {
    const char* target;
    PostTarget expected;
};

TEST(PostTarget, LeadsWhereAReaderOfThePostCanFollow) {
    const TargetCase cases[] = {
        {"http://x.org/a?b=1&c=2#top", {Kind::Web, "http://x.org/a?b=1&c=2#top", ""}},
        {"  HTTPS://x.org/  ", {Kind::Web, "HTTPS://x.org/", ""}},
        {"ftp://files.x.org/a.zip", {Kind::Web, "ftp://files.x.org/a.zip", ""}},
        // What would end the tag or its value is encoded.
        {"http://x.org/a b[1]", {Kind::Web, "http://x.org/a%20b%5B1%5D", ""}},
        // No scheme, but a host: as a word processor opens it.
        {"duckduckgo.com/", {Kind::Web, "http://duckduckgo.com/", ""}},
        {"www.x.org", {Kind::Web, "http://www.x.org", ""}},
        {"www.x.org:8080/a", {Kind::Web, "http://www.x.org:8080/a", ""}},
        {"striprtf.dev", {Kind::Web, "http://striprtf.dev", ""}},
        {"mailto:me@x.org", {Kind::Email, "me@x.org", ""}},
        {"MAILTO:me@x.org?subject=Hi%20there", {Kind::Email, "me@x.org", "?subject=Hi%20there"}},
        {"mailto:first.last+tag@mail.x.org?subject=a b", {Kind::Email, "first.last+tag@mail.x.org", "?subject=a%20b"}},
        // Not an address the forums' e-mail tags take.
        {"mailto:526874447@qq.com\xEF\xBC\x89", {}},
        {"mailto:a b@x.org", {}},
        {"mailto:me@localhost", {}},
        // Nowhere from a post: the writer's files, places in the document, relative paths.
        {"file:///C:/data/test.png", {}},
        {"C:\\data\\test.png", {}},
        {"\\\\server\\share\\a.doc", {}},
        {"#_Toc467647605", {}},
        {"_Toc467647605", {}},
        {"#AbiTOC0", {}},
        {"../../Desktop/any_document.rtf", {}},
        {"any_document.rtf", {}},
        {"report.docx", {}},
        {"Notes.PDF", {}},
        {"pictures/a.png", {}},
        {"javascript:alert(1)", {}},
        {"JavaScript:alert(1)", {}},
        {"data:text/html,<b>x</b>", {}},
        {"vbscript:msgbox", {}},
        {"tel:+123", {}},
        {"http://", {}},
        {"http://www.<>.com", {}},
        {"http://localhost:8080/", {}},
        {"http:x.org", {}},
        {"http://user@192.168.0.10:8080/a", {Kind::Web, "http://user@192.168.0.10:8080/a", ""}},
        {"mailto:", {}},
        {"mailto:nobody", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const TargetCase& c : cases) {
        const PostTarget target = PostTargetOf(c.target);
        EXPECT_EQ(target.kind, c.expected.kind) << c.target;
        EXPECT_EQ(target.address, c.expected.address) << c.target;
        EXPECT_EQ(target.query, c.expected.query) << c.target;
    }
}

// phpBB's e-mail tag carries the subject and body as attributes of their own.
TEST(PostTarget, MailQueryAsTheTagsAttributes) {
    const std::pair<const char*, const char*> cases[] = {
        {"?subject=subject%20line", " subject=\"subject line\""},
        {"?Body=b&SUBJECT=a%2Bb", " subject=\"a+b\" body=\"b\""},
        {"?cc=x@y.org&subject=Hi&subject=again", " subject=\"Hi\""},
        {"?subject=%E2%80%94dash", " subject=\"\u2014dash\""},
        // What a quoted attribute cannot carry leaves the field out.
        {"?subject=a%22b&body=ok", " body=\"ok\""},
        {"?subject=%5Bb%5D&body=%0Aline", ""},
        {"?subject=&body", ""},
        {"", ""},
    };
    for (const auto& [query, attributes] : cases) EXPECT_EQ(MailAttributes(query), attributes) << query;
}

}  // namespace
}  // namespace tagwright::testing
