// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "model/char_format.h"
#include "model/run_sink.h"
#include "text/text_codec.h"

namespace tagwright::testing {

// A RunSink that records what it receives, merging adjacent text of the same format, so
// tests can compare the stream without caring how the producer split its runs.
class RunCollector : public RunSink {
public:
    struct Run {
        std::u16string text;  // empty for a paragraph break
        CharFormat format;
        bool isBreak = false;
        std::string utf8() const { return Utf16ToUtf8(text); }
    };

    void text(std::u16string_view units, const CharFormat& format) override {
        if (units.empty()) return;
        if (!runs.empty() && !runs.back().isBreak && runs.back().format == format) {
            runs.back().text.append(units);
        } else {
            runs.push_back(Run{std::u16string(units), format, false});
        }
    }
    void paragraphBreak(const CharFormat& format) override { runs.push_back(Run{{}, format, true}); }

    // All text, each paragraph break as CR LF, in UTF-8.
    std::string plainText() const {
        std::string out;
        for (const Run& run : runs) out += run.isBreak ? std::string("\r\n") : run.utf8();
        return out;
    }
    // The first text run holding needle (UTF-8), or nullptr.
    const Run* runWith(const std::string& needle) const {
        for (const Run& run : runs) {
            if (!run.isBreak && run.utf8().find(needle) != std::string::npos) return &run;
        }
        return nullptr;
    }

    std::vector<Run> runs;
};

}  // namespace tagwright::testing
