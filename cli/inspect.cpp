// SPDX-License-Identifier: MIT
#include "inspect.h"

#include <cstdint>
#include <optional>

#include "formats/html/html_markup.h"
#include "json_string.h"
#include "model/paragraph_format_names.h"
#include "model/rich_text.h"
#include "model/run_sink.h"
#include "rules/color_notation.h"
#include "text/text_codec.h"

namespace tagwright::cli {
namespace {

// What a run listing tells apart; finer differences (half points) merge into one run.
struct RunKey {
    TFontStyles style;
    std::int32_t points;
    TColor color;
    Color background;
    std::string family;
    std::string link;
    bool linkStyle;

    RunKey(const CharFormat& format, const std::string& linkTarget)
        : style(format.style()),
          points(format.points()),
          color(format.color()),
          background(format.background),
          family(format.family),
          link(linkTarget),
          linkStyle(format.linkStyle) {}
    bool operator==(const RunKey&) const = default;
};

// {"paragraph":{...}} with the keys that apply to `format`.
std::string ParagraphLine(std::size_t start, const ParagraphFormat& format) {
    std::string line = "{\"paragraph\":{\"start\":" + std::to_string(start);
    if (format.align != Alignment::Left) line += ",\"align\":\"" + std::string(kAlignmentNames.name(format.align)) + "\"";
    if (format.spaceBeforeTwips > 0) line += ",\"spaceBefore\":" + std::to_string(format.spaceBeforeTwips);
    if (format.spaceAfterTwips > 0) line += ",\"spaceAfter\":" + std::to_string(format.spaceAfterTwips);
    if (format.inList()) {
        const ListMembership& list = format.list;
        line += ",\"list\":{\"level\":" + std::to_string(list.level) + ",\"kind\":\"" +
                std::string(kListKindNames.name(list.kind)) + "\"";
        if (list.kind == ListKind::Number) {
            line += ",\"style\":\"" + std::string(kNumberStyleMarks.name(list.style)) + "\"";
            if (list.start != 1) line += ",\"start\":" + std::to_string(list.start);
        }
        if (list.continuesItem) line += ",\"continues\":true";
        line += "}";
    }
    if (format.heading > 0) line += ",\"heading\":" + std::to_string(format.heading);
    if (format.inTable()) {
        line += ",\"cell\":{\"table\":" + std::to_string(format.cell.table) + ",\"row\":" +
                std::to_string(format.cell.row) + ",\"column\":" + std::to_string(format.cell.column);
        if (format.cell.headerRow) line += ",\"header\":true";
        line += "}";
    }
    if (format.inQuote()) {
        line += ",\"quote\":{\"depth\":" + std::to_string(format.quotes.size());
        if (!format.quotes.back().author.empty()) {
            line += ",\"author\":";
            AppendJsonString(line, format.quotes.back().author);
        }
        line += "}";
    }
    if (format.isCode()) {
        line += ",\"code\":{";
        if (!format.code.language.empty()) {
            line += "\"language\":";
            AppendJsonString(line, format.code.language);
        }
        line += "}";
    }
    return line + "}}\n";
}

// Each paragraph (each table cell of a row, too) as a paragraph line and its runs.
class RunListing : public RunSink {
public:
    void text(std::u16string_view units, const CharFormat& format) override { extend(units, format); }
    void paragraphBreak(const CharFormat& format) override {
        extend(u"\r\n", format);
        endParagraph();
    }
    void link(std::string_view url) override { link_ = url; }
    void paragraphFormat(const ParagraphFormat& format) override { paragraph_ = format; }
    void cellBoundary() override { endParagraph(); }

    std::string finish() {
        flush();
        return std::move(lines_);
    }

private:
    void extend(std::u16string_view units, const CharFormat& format) {
        if (units.empty()) {
            return;
        }
        if (!paragraphListed_) {
            lines_ += ParagraphLine(start_, paragraph_);
            paragraphListed_ = true;
        }
        RunKey key(format, link_);
        if (!key_ || !(*key_ == key)) {
            flush();
            key_ = std::move(key);
        }
        runText_ += units;
    }

    void endParagraph() {
        flush();
        paragraphListed_ = false;
        paragraph_ = ParagraphFormat{};
    }

    void flush() {
        if (!key_) {
            return;
        }
        lines_ += "{\"start\":" + std::to_string(start_) + ",\"length\":" + std::to_string(runText_.size()) +
                  ",\"style\":" + std::to_string(key_->style) + ",\"size\":" + std::to_string(key_->points) +
                  ",\"color\":";
        AppendJsonString(lines_, ColorToString(key_->color));
        if (!key_->background.automatic) {
            lines_ += ",\"background\":";
            std::string hex;
            AppendRgb(hex, key_->background.rgb);
            AppendJsonString(lines_, hex);
        }
        lines_ += ",\"font\":";
        AppendJsonString(lines_, key_->family);
        lines_ += ",\"text\":";
        AppendJsonString(lines_, Utf16ToUtf8(runText_));
        if (!key_->link.empty()) {
            lines_ += ",\"link\":";
            AppendJsonString(lines_, key_->link);
        }
        if (key_->linkStyle) lines_ += ",\"linkStyle\":true";
        lines_ += "}\n";
        start_ += runText_.size();
        runText_.clear();
        key_.reset();
    }

    std::optional<RunKey> key_;
    std::u16string runText_;
    std::size_t start_ = 0;
    std::string link_;
    ParagraphFormat paragraph_;
    bool paragraphListed_ = false;
    std::string lines_;
};

}  // namespace

std::string InspectRuns(const RichText& document) {
    RunListing listing;
    document.writeRuns(listing);
    return listing.finish();
}

}  // namespace tagwright::cli
