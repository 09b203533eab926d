// SPDX-License-Identifier: MIT
// The code pages documents declare, decoded as Windows and glibc's iconv decode them. The same
// cases run in the native build (iconv) and in the web build (tables made from glibc's iconv),
// so both decode them alike.
#include "text/code_page.h"

#include <gtest/gtest.h>

#include <string>

using namespace tagwright;

TEST(CodePage, DecodesEachCodePageFamily) {
    struct Case {
        int codePage;
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {874, "\xA1\xE0\xC1", u"\u0E01\u0E40\u0E21"},            // Thai
        {10000, "\x80\x8E\xA5", u"\u00C4\u00E9\u2022"},          // Mac Roman
        {10029, "\x80\x8A", u"\u00C4\u00E4"},                    // Mac Central European
        {10007, "\x80\xDF", u"\u0410\u044F"},                    // Mac Cyrillic
        {437, "\x82\xDB", u"\u00E9\u2588"},                      // DOS pages
        {850, "\x9B\xD5", u"\u00F8\u0131"},
        {866, "\x80\xAF", u"\u0410\u043F"},
        {1251, "\xC4\xE0", u"\u0414\u0430"},
        {932, "\x83" "A\x82\xA0", u"\u30A2\u3042"},              // a raw trail byte after a lead
        {10001, "\x82\xA0", u"\u3042"},                          // Mac Japanese as CP932
        {936, "\xC4\xE3\xBA\xC3", u"\u4F60\u597D"},
        {10008, "\xC4\xE3", u"\u4F60"},                          // EUC-CN
        {949, "\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},
        {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
        {1361, "\x88" "a\xD0" "e", u"\uAC00\uD55C"},             // JOHAB
        {20932, "\xA4\xA2\x8F\xB0\xA1", u"\u3042\u4E02"},        // EUC-JP with a three-byte JIS X 0212 letter
        {54936, "\x81\x30\x81\x30\x95\x32\x82\x36", u"\u0080\U00020000"},  // GB18030 four-byte forms
        {65001, "\xE2\x82\xAC", u"\u20AC"},
        {4242, "\xE9\x80", u"\u00E9\u20AC"},                     // unknown: Windows-1252
        {1252, "abc", u"abc"},
    };
    for (const Case& c : cases) {
        CodePageDecoder decoder;
        std::u16string out;
        decoder.decode(c.bytes, c.codePage, out);
        EXPECT_EQ(out, c.expected) << c.codePage;
    }
}

TEST(CodePage, MarksEachByteThatStartsNoCharacter) {
    struct Case {
        int codePage;
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {932, "a\x81", u"a\uFFFD"},                               // a lead byte cut off at the end
        {932, "\x82 x", u"\uFFFD x"},                             // a trail byte it cannot take
        {65001, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {54936, "\x81\x30\x81", u"\uFFFD\u0030\uFFFD"},
        {874, "\xDB", u"\uFFFD"},                                 // a byte Thai leaves unassigned
        // glibc's CP949 steps over a pair it cannot map, and the byte after it goes with it...
        {949, "\xA2\xE8\nA", u"\uFFFDA"},
        // ...unless the pair ends the text.
        {949, "a\xA2\xE8", u"a\uFFFD"},
    };
    for (const Case& c : cases) {
        CodePageDecoder decoder;
        std::u16string out;
        decoder.decode(c.bytes, c.codePage, out);
        EXPECT_EQ(out, c.expected) << c.codePage << " " << c.bytes;
    }
}
