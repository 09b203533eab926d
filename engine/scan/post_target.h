// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tagwright {

// Where a link of the document leads from a forum post, if anywhere. A post is read on the
// forum's page, away from the writer's machine and from the document: a file there, a place
// inside the document (a fragment, a bookmark such as Word's "_Toc..."), a path relative to
// the document, and scripts or inline data (javascript:, data:, vbscript:) lead nowhere, nor
// does a scheme a forum does not link. A target without a scheme whose first part names a
// host ("www.x.org", "x.org/page", "x.dev") is a web address, as word processors open it;
// a name alone that ends as a document's file does ("report.docx") is a file.
struct PostTarget {
    enum class Kind : std::uint8_t { None, Web, Email };

    Kind kind = Kind::None;
    // Web: the address as a post writes it, "http://" in front where it had no scheme, and the
    // characters that would end a tag or its value ("[", "]", a blank) percent-encoded.
    // Email: the address alone, without "mailto:" and the query.
    std::string address;
    // Email: the query behind the address, "?subject=..." with its "?", encoded as a web
    // address is; or empty.
    std::string query;

    bool operator==(const PostTarget&) const = default;
};

// The post's target for a link of the document to `target`.
PostTarget PostTargetOf(std::string_view target);

// The subject and body of an e-mail target's query ("?subject=a%20b&body=c") as attributes of
// a tag, decoded: ` subject="a b" body="c"`, each where the query has it (its name in any
// letter case) and its text holds no bracket, quote, backslash or control character, which the
// tag could not carry; empty when none is left.
std::string MailAttributes(std::string_view query);

}  // namespace tagwright
