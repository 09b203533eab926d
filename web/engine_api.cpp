// SPDX-License-Identifier: MIT
// The engine as the page's worker calls it: plain C functions over the WebAssembly module's
// memory. Rules are read from files of the module's own file system (the built-in presets, or a
// rules file the page wrote there); a document comes as bytes with its file name. Each call
// leaves its parts (the tagged text, then each post) or its error message to be read back.
#include <emscripten/emscripten.h>

#include <new>
#include <string>
#include <vector>

#include "formats/bbcode/bbcode_reader.h"
#include "formats/bbcode/forum_reader.h"
#include "formats/bbcode/post_split.h"
#include "formats/document_file.h"
#include "formats/html/html_reader.h"
#include "formats/html/html_writer.h"
#include "formats/plain/plain_text.h"
#include "formats/plain/plain_text_export.h"
#include "model/memo.h"
#include "model/rich_text.h"
#include "rules/dialects.h"
#include "rules/rules.h"
#include "scan/attribute_lookahead.h"
#include "scan/body_size.h"
#include "scan/tag_scan.h"
#include "text/text_codec.h"

using namespace tagwright;

namespace {

TTextsToFind rules;
std::string forum;  // the preset the rules are, whose own reader the preview takes; empty for a rules file
std::vector<std::string> parts;
std::int32_t bodySize = 0;  // of the document tagged last
std::string message;
std::string preview;

// What the clipboard offers: HTML, read as a file's HTML is, or plain text.
RichText PastedDocument(std::string_view content, bool html) {
    RichText document;
    if (html) {
        ReadHtml(content, document);
    } else {
        ReadPlainText(content, document);
    }
    return document;
}

// Runs `action`; 0 when it succeeded, else 1 with its message kept.
template <typename Action>
int Reporting(Action action, const std::string& name) {
    parts.clear();
    message.clear();
    try {
        action();
        return 0;
    } catch (const std::bad_alloc&) {
        message = "Out of memory reading " + name;
    } catch (const std::exception& error) {
        message = error.what();
    }
    parts.clear();
    return 1;
}

}  // namespace

extern "C" {

// The number of built-in presets, and each one's name ("phpbb") and title ("phpBB 3.3").
EMSCRIPTEN_KEEPALIVE int tagwright_dialect_count() { return static_cast<int>(Dialects().size()); }
EMSCRIPTEN_KEEPALIVE const char* tagwright_dialect_name(int i) { return Dialects().at(static_cast<std::size_t>(i)).name.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* tagwright_dialect_title(int i) {
    return Dialects().at(static_cast<std::size_t>(i)).title.c_str();
}

// Reads the rules of the preset `dialect`, or of the rules file at `path` when `dialect` is
// empty, as tagwright-cli reads --dialect and -r. The rules read before a fault are dropped.
EMSCRIPTEN_KEEPALIVE int tagwright_load_rules(const char* dialect, const char* path) {
    const std::string file = *dialect ? DialectPath(dialect) : std::string(path);
    return Reporting([&] {
        rules.clear();
        forum = dialect;
        Memo memo2;
        try {
            LoadRules(memo2, rules, file);
        } catch (...) {
            rules.clear();
            forum.clear();
            throw;
        }
    }, file);
}

// Whether the rules read give a post limit that posts can be cut at, as --split needs.
EMSCRIPTEN_KEEPALIVE int tagwright_rules_split() { return rules.options.postLimit.count > 0 && rules.options.nested; }

// Tags the document of `size` bytes at `bytes`, named `name` in messages: a file in the format
// its content shows (kind 0), or what the clipboard offers, HTML (1) or plain text (2). HTML the
// reader refuses gives way to the clipboard's plain text in the page, as in the window. Its parts are the tagged text (as tagwright-cli writes it) and, when
// the rules split, each post as tagwright-cli --split writes it.
EMSCRIPTEN_KEEPALIVE int tagwright_convert(const char* name, const char* bytes, int size, int kind) {
    const std::string fileName(name);
    const std::string_view content(bytes, static_cast<std::size_t>(size));
    return Reporting([&] {
        RichText document = kind == 0 ? ReadDocument(content, fileName) : PastedDocument(content, kind == 1);
        TagDocument(document, rules);
        parts.push_back(PlainTextExport(document));
        // Sizes are read back with the base the Preview takes, as tagwright-cli --split does.
        AttributeLookahead runs(document, /*readText=*/true);
        bodySize = BodySize(runs);
        if (!tagwright_rules_split()) return;
        for (const Post& post : SplitIntoPosts(parts.front(), rules, bodySize, rules.options.postLimit)) {
            parts.push_back(post.whole());
        }
    }, fileName);
}

EMSCRIPTEN_KEEPALIVE int tagwright_part_count() { return static_cast<int>(parts.size()); }
EMSCRIPTEN_KEEPALIVE const char* tagwright_part(int i) { return parts.at(static_cast<std::size_t>(i)).data(); }
EMSCRIPTEN_KEEPALIVE int tagwright_part_size(int i) { return static_cast<int>(parts.at(static_cast<std::size_t>(i)).size()); }
EMSCRIPTEN_KEEPALIVE const char* tagwright_message() { return message.c_str(); }

// The last tagged text as the forum shows it, as the Preview window reads it: a preset's post by
// that forum's own reader, a rules file's by its own tags, with the base size the window takes;
// written as one HTML document for the page's frame.
EMSCRIPTEN_KEEPALIVE const char* tagwright_preview() {
    HtmlWriter writer;
    if (forum.empty()) {
        ReadBBCode(Utf8ToUtf16(parts.at(0)), rules, bodySize, writer);
    } else {
        ReadForumPost(Utf8ToUtf16(parts.at(0)), forum, bodySize, writer);
    }
    preview = writer.finish();
    return preview.c_str();
}

}  // extern "C"
