// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "model/char_format.h"
#include "model/run_sink.h"

// Records a run stream in one canonical form: adjacent text of equal format merged, empty
// text dropped, so two streams that describe the same document compare equal. Checks the
// stream's contract on the way: text never holds CR or LF.
class RunRecorder : public tagwright::RunSink {
public:
    struct Run {
        bool isBreak = false;
        std::u16string text;
        tagwright::CharFormat format;
        bool operator==(const Run&) const = default;
    };

    void text(std::u16string_view units, const tagwright::CharFormat& format) override {
        FUZZ_CHECK(units.find_first_of(u"\r\n") == std::u16string_view::npos);
        if (units.empty()) return;
        if (!runs.empty() && !runs.back().isBreak && runs.back().format == format) {
            runs.back().text.append(units);
        } else {
            runs.push_back({false, std::u16string(units), format});
        }
    }

    void paragraphBreak(const tagwright::CharFormat& format) override { runs.push_back({true, u"\r\n", format}); }

    // The document text these runs make, breaks as CR LF.
    std::u16string joinedText() const {
        std::u16string all;
        for (const auto& run : runs) all += run.text;
        return all;
    }

    std::vector<Run> runs;
};
