// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "fuzz_check.h"
#include "model/char_format.h"
#include "model/run_sink.h"

// Records a run stream in one canonical form: adjacent text of equal format merged, empty
// text dropped, so two streams that describe the same document compare equal. Checks the
// stream's contract on the way: text never holds CR or LF. Keeps every call as made too, the
// structure ones with them, so that the stream can be played into another sink.
class RunRecorder : public tagwright::RunSink {
public:
    struct Text {
        std::u16string units;
        tagwright::CharFormat format;
    };
    struct Break {
        tagwright::CharFormat format;
    };
    struct Link {
        std::string url;
    };
    struct CellBoundary {};
    using Event = std::variant<Text, Break, Link, tagwright::ParagraphFormat, CellBoundary>;

    struct Run {
        bool isBreak = false;
        std::u16string text;
        tagwright::CharFormat format;
        bool operator==(const Run&) const = default;
    };

    void text(std::u16string_view units, const tagwright::CharFormat& format) override {
        FUZZ_CHECK(units.find_first_of(u"\r\n") == std::u16string_view::npos);
        events.emplace_back(Text{std::u16string(units), format});
        appendRun(units, format);
    }

    void paragraphBreak(const tagwright::CharFormat& format) override {
        events.emplace_back(Break{format});
        runs.push_back({true, u"\r\n", format});
    }
    void link(std::string_view url) override { events.emplace_back(Link{std::string(url)}); }
    void paragraphFormat(const tagwright::ParagraphFormat& format) override { events.emplace_back(format); }
    void cellBoundary() override { events.emplace_back(CellBoundary{}); }

    // Makes the calls recorded, in their order, on `sink`.
    void playInto(tagwright::RunSink& sink) const {
        for (const Event& event : events) {
            if (const auto* text = std::get_if<Text>(&event)) {
                sink.text(text->units, text->format);
            } else if (const auto* mark = std::get_if<Break>(&event)) {
                sink.paragraphBreak(mark->format);
            } else if (const auto* link = std::get_if<Link>(&event)) {
                sink.link(link->url);
            } else if (const auto* format = std::get_if<tagwright::ParagraphFormat>(&event)) {
                sink.paragraphFormat(*format);
            } else {
                sink.cellBoundary();
            }
        }
    }

    // The document text these runs make, breaks as CR LF.
    std::u16string joinedText() const {
        std::u16string all;
        for (const auto& run : runs) all += run.text;
        return all;
    }

    std::vector<Run> runs;
    std::vector<Event> events;

protected:
    // Adds text to the canonical runs alone.
    void appendRun(std::u16string_view units, const tagwright::CharFormat& format) {
        if (units.empty()) return;
        if (!runs.empty() && !runs.back().isBreak && runs.back().format == format) {
            runs.back().text.append(units);
        } else {
            runs.push_back({false, std::u16string(units), format});
        }
    }
};

// The runs with their text roles and link-look marks left out, for comparing a document with
// what its RTF reads back as: the RTF writer writes list labels and cells' tabs as text, so they
// read back as body text, and writes a link's look as the colors and underline it shows.
inline std::vector<RunRecorder::Run> WithoutReaderMarks(const std::vector<RunRecorder::Run>& runs) {
    std::vector<RunRecorder::Run> merged;
    for (RunRecorder::Run run : runs) {
        run.format.role = tagwright::TextRole::Body;
        run.format.linkStyle = false;
        if (!run.isBreak && !merged.empty() && !merged.back().isBreak && merged.back().format == run.format) {
            merged.back().text += run.text;
        } else {
            merged.push_back(std::move(run));
        }
    }
    return merged;
}

// A run stream as RTF holds it, for comparing a document with what its RTF reads back as:
// heights in half points (the writer cuts down to the half point below), and the tab that
// ends a table cell in no format (RTF ends a cell with \cell, which has none, and the reader
// gives that tab the format of the next cell's text).
class RtfRunRecorder : public RunRecorder {
public:
    void text(std::u16string_view units, const tagwright::CharFormat& format) override {
        RunRecorder::text(units, InHalfPoints(format));
    }
    void paragraphBreak(const tagwright::CharFormat& format) override {
        RunRecorder::paragraphBreak(InHalfPoints(format));
    }
    void cellBoundary() override {
        RunRecorder::cellBoundary();
        if (runs.empty() || runs.back().isBreak || !runs.back().text.ends_with(u'\t')) return;
        runs.back().text.pop_back();
        if (runs.back().text.empty()) runs.pop_back();
        appendRun(u"\t", tagwright::CharFormat{});
    }

private:
    static tagwright::CharFormat InHalfPoints(tagwright::CharFormat format) {
        format.heightTwips -= format.heightTwips % 10;
        return format;
    }
};
