// SPDX-License-Identifier: MIT
// The real-world DOCX and ODT corpus: spot checks of formats a word processor shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/document_file.h"
#include "model/rich_text.h"
#include "text/text_codec.h"

namespace tagwright {
namespace {

namespace fs = std::filesystem;

struct SpotCheck {
    const char* file;  // under the corpus folder of its format
    const char* text;  // the first character of its first occurrence is checked
    TFontStyles style;
    std::int32_t points;
    TColor color;
};

class OfficeCorpusSpot : public ::testing::TestWithParam<SpotCheck> {};

TEST_P(OfficeCorpusSpot, ShowsTheFormatAWordProcessorShows) {
    const SpotCheck& c = GetParam();
    const fs::path path = fs::path(std::string(c.file).ends_with(".odt") ? TAGWRIGHT_ODT_CORPUS_DIR : TAGWRIGHT_DOCX_CORPUS_DIR) / c.file;
    const RichText document = LoadDocumentFile(path.string());
    const std::size_t position = document.Text().find(Utf8ToUtf16(c.text));
    ASSERT_NE(position, std::u16string::npos) << c.text;
    const CharFormat format = document.formatAt(static_cast<std::int32_t>(position));
    EXPECT_EQ(format.style(), c.style);
    EXPECT_EQ(format.points(), c.points);
    EXPECT_EQ(format.color(), c.color);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfficeCorpusSpot,
    ::testing::Values(
        SpotCheck{"word2013-colors.docx", "RAINBOW", 0, 48, 0x0000FF},                        // w:color FF0000, w:sz 96
        SpotCheck{"wordmac2011-font-colors.docx", "Text with auto color", 0, 12, clWindowText},
        SpotCheck{"wordmac2011-font-colors.docx", "Text with theme color", 0, 12, 0xBD814F},  // accent1
        SpotCheck{"word2010-double-strike-underline.docx", "Double strikethrough", fsStrikeOut, 11, clWindowText},
        SpotCheck{"word2010-double-strike-underline.docx", "double-underlined", fsUnderline, 11, clWindowText},
        SpotCheck{"wordmac2011-char-styles.docx", "This is all in an", fsItalic, 12, clWindowText},
        SpotCheck{"wordmac2011-char-styles.docx", "italic style", fsBold | fsItalic, 12, clWindowText},
        // Word takes complex-script sizes and bold by the run's w:rtl, not by the text around.
        SpotCheck{"word2010-arabic-revisions.docx", "413\u00A0(Rev.WRC", fsBold, 11, clWindowText},
        SpotCheck{"word2010-arabic-revisions.docx", "417\u00A0(WRC\u201107)", fsBold, 11, clWindowText},
        SpotCheck{"word2010-arabic-revisions.docx", "\u00A0\u0627\u0644\u0645\u0633\u0623\u0644\u0629", 0, 15, clWindowText},
        SpotCheck{"lo63-basic-styles.odt", "bold", fsBold, 12, clWindowText},
        SpotCheck{"lo63-basic-styles.odt", "strikethrough", fsStrikeOut, 12, clWindowText},
        SpotCheck{"handmade-ucf-font-size-percent.odt", "font size of 50%", 0, 6, clWindowText},
        SpotCheck{"handmade-ucf-window-font-color.odt", "this is an example that the window", 0, 12, clWindowText},
        SpotCheck{"staroffice9-invalid-underline.odt", "This is an invalid underline", 0, 12, clWindowText},
        SpotCheck{"lo34-fields-update.odt", "not hidden", 0, 11, clWindowText}),  // ooow:false
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(OfficeCorpus, BodyTextOnly) {
    struct Absent {
        const char* file;
        const char* present;
        const char* absent;
    };
    const Absent cases[] = {
        {"word2013-hidden-run.docx", "prove your point", "When you click Online Video"},        // w:vanish
        {"word2010-track-deletion.docx", "This is a text with a deletion", "excessively modified"},          // w:del
        {"word2016-instrtext-hyperlink.docx", "", "HYPERLINK"},                                  // field code
        {"aoo401-tracked-changes.odt", "inserted text", "deleted text"},                        // text:deletion
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = fs::path(std::string(c.file).ends_with(".odt") ? TAGWRIGHT_ODT_CORPUS_DIR : TAGWRIGHT_DOCX_CORPUS_DIR) / c.file;
        const std::string text = Utf16ToUtf8(LoadDocumentFile(path.string()).Text());
        EXPECT_NE(text.find(c.present), std::string::npos);
        EXPECT_EQ(text.find(c.absent), std::string::npos);
    }
}

}  // namespace
}  // namespace tagwright
