// SPDX-License-Identifier: MIT
#include "inspect.h"

#include <cstdint>
#include <optional>

#include "json_string.h"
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
    std::string family;

    explicit RunKey(const CharFormat& format)
        : style(format.style()), points(format.points()), color(format.color()), family(format.family) {}
    bool operator==(const RunKey&) const = default;
};

class RunListing : public RunSink {
public:
    void text(std::u16string_view units, const CharFormat& format) override { extend(units, format); }
    void paragraphBreak(const CharFormat& format) override { extend(u"\r\n", format); }

    std::string finish() {
        flush();
        return std::move(lines_);
    }

private:
    void extend(std::u16string_view units, const CharFormat& format) {
        if (units.empty()) {
            return;
        }
        RunKey key(format);
        if (!key_ || !(*key_ == key)) {
            flush();
            key_ = std::move(key);
        }
        runText_ += units;
    }

    void flush() {
        if (!key_) {
            return;
        }
        lines_ += "{\"start\":" + std::to_string(start_) + ",\"length\":" + std::to_string(runText_.size()) +
                  ",\"style\":" + std::to_string(key_->style) + ",\"size\":" + std::to_string(key_->points) +
                  ",\"color\":";
        AppendJsonString(lines_, ColorToString(key_->color));
        lines_ += ",\"font\":";
        AppendJsonString(lines_, key_->family);
        lines_ += ",\"text\":";
        AppendJsonString(lines_, Utf16ToUtf8(runText_));
        lines_ += "}\n";
        start_ += runText_.size();
        runText_.clear();
        key_.reset();
    }

    std::optional<RunKey> key_;
    std::u16string runText_;
    std::size_t start_ = 0;
    std::string lines_;
};

}  // namespace

std::string InspectRuns(const RichText& document) {
    RunListing listing;
    document.writeRuns(listing);
    return listing.finish();
}

}  // namespace tagwright::cli
