// SPDX-License-Identifier: MIT
#include "text/text_codec.h"

#include <gtest/gtest.h>

using namespace tagwright;

TEST(TextCodec, DecodesValidUtf8AndFallsBackToWindows1252) {
    struct Case {
        std::string bytes;
        std::u16string expected;
    };
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xC3\xA9t\xC3\xA9", u"\u00e9t\u00e9"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xEF\xBB\xBFx", u"\uFEFFx"},            // a byte-order mark is kept here
        {"caf\xE9", u"caf\u00e9"},                 // not UTF-8: Windows-1252
        {"\x80\x93\x94", u"\u20AC\u201C\u201D"},
        {"\xC0\x80", u"\u00C0\u20AC"},             // overlong form is not UTF-8
        {"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},   // an encoded surrogate is not UTF-8
        {"\xF0\x9F\x98", u"\u00F0\u0178\u02DC"},   // truncated sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(DecodeTextToUtf8(c.bytes)), c.expected) << c.bytes;
    }
}

TEST(TextCodec, Utf16RoundTripAndLoneSurrogates) {
    const std::u16string text = u"a\u00e9\u4e2d\U0001F600z";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}
