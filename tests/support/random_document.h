// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "document_builder.h"
#include "model/char_format.h"
#include "model/rich_text.h"

namespace tagwright::testing {

// Documents drawn from a small palette, so that runs of equal formats, formats that differ only
// in the font family (which only a font rule reads), changes from one family to another, breaks
// inside and between runs all come up often.
class RandomDocuments {
public:
    explicit RandomDocuments(std::uint32_t seed) : random_(seed) {}

    std::mt19937& random() { return random_; }

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    template <class T>
    const T& pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
    }

    static const std::vector<TFontStyles>& styles() {
        static const std::vector<TFontStyles> values{0, fsBold, fsItalic, fsBold | fsItalic, fsBold | fsUnderline};
        return values;
    }
    static const std::vector<std::int32_t>& heights() {
        static const std::vector<std::int32_t> values{160, 200, 210, 280};
        return values;
    }
    static const std::vector<TColor>& colors() {
        static const std::vector<TColor> values{clWindowText, 0x000000, 0x0000FF};
        return values;
    }

    // The blues of Word's hyperlink style and of a browser's default link (0x00BBGGRR).
    static const std::vector<std::uint32_t>& linkBlues() {
        static const std::vector<std::uint32_t> values{0xC16305, 0xEE0000};
        return values;
    }

    // A quarter of the formats take the document's link look (a link blue and an underline,
    // marked as that look), another quarter the same blue and underline chosen by the writer;
    // bold, italic, size and family stay, and so do the other formats' colors and underlines.
    void drawLinkLook(CharFormat& format) {
        const int look = below(4);
        if (look >= 2) return;
        format.underline = true;
        format.foreground = Color::Rgb(pick(linkBlues()));
        format.linkStyle = look == 0;
    }

    CharFormat format() {
        const TColor color = pick(colors());
        CharFormat result = color == clWindowText ? testing::format(pick(styles()), pick(heights()))
                                                  : testing::format(pick(styles()), pick(heights()), static_cast<std::uint32_t>(color));
        if (const int family = below(8); family < 3) result.family = family == 0 ? "Arial" : "Courier New";
        return result;
    }

    // Text without breaks, now and then with a character outside the BMP.
    std::u16string text(int maxLength) {
        std::u16string units;
        for (int i = 1 + below(maxLength); i > 0; --i) units += below(10) == 0 ? std::u16string(u"\U0001F600") : std::u16string(1, u"abc"[below(3)]);
        return units;
    }

    // Appends about `pieces` runs of text and breaks to `sink`.
    void fill(RunSink& sink, int pieces) {
        for (int i = 0; i < pieces; ++i) {
            const CharFormat pieceFormat = format();
            if (below(5) == 0) {
                sink.paragraphBreak(pieceFormat);
            } else {
                sink.text(text(4), pieceFormat);
            }
        }
    }

private:
    std::mt19937 random_;
};

}  // namespace tagwright::testing
