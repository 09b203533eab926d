// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/char_format.h"
#include "model/run_sink.h"

namespace tagwright::testing {

// The obvious document: one format per code unit. The reference that RichText's runs and the
// scan's skipping are checked against.
class NaiveDocument : public RunSink {
public:
    struct Cell {
        char16_t unit;
        CharFormat format;
    };

    void text(std::u16string_view units, const CharFormat& format) override {
        for (char16_t unit : units) cells.push_back({unit, format});
    }
    void paragraphBreak(const CharFormat& format) override { text(u"\r\n", format); }

    std::u16string units() const {
        std::u16string result;
        for (const Cell& cell : cells) result += cell.unit;
        return result;
    }

    CharFormat insertionFormat(std::size_t p) const {
        if (cells.empty()) return CharFormat{};
        if (p == 0) return cells[0].format;
        if (cells[p - 1].unit == u'\n' && p < cells.size()) return cells[p].format;
        return cells[p - 1].format;
    }

    void insert(std::size_t p, std::u16string_view units) {
        const CharFormat format = insertionFormat(p);
        std::vector<Cell> added;
        for (char16_t unit : units) added.push_back({unit, format});
        cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(p), added.begin(), added.end());
    }

    std::vector<Cell> cells;
};

// Hands one run stream to two sinks.
class TeeSink : public RunSink {
public:
    TeeSink(RunSink& first, RunSink& second) : first_(first), second_(second) {}
    void text(std::u16string_view units, const CharFormat& format) override {
        first_.text(units, format);
        second_.text(units, format);
    }
    void paragraphBreak(const CharFormat& format) override {
        first_.paragraphBreak(format);
        second_.paragraphBreak(format);
    }
    void link(std::string_view url) override {
        first_.link(url);
        second_.link(url);
    }
    void paragraphFormat(const ParagraphFormat& format) override {
        first_.paragraphFormat(format);
        second_.paragraphFormat(format);
    }
    void cellBoundary() override {
        first_.cellBoundary();
        second_.cellBoundary();
    }

private:
    RunSink& first_;
    RunSink& second_;
};

}  // namespace tagwright::testing
