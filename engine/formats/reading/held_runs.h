// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/run_sink.h"

namespace tagwright {

// A run stream that goes on to `out` as it comes, or, while held, waits in order until it is
// released: for a reader that knows a table's grid only at the table's end, so that the cells
// of its paragraphs and merges can be placed once it is known.
class HeldRuns : public RunSink {
public:
    explicit HeldRuns(RunSink& out) : out_(out) {}

    void text(std::u16string_view units, const CharFormat& format) override;
    void paragraphBreak(const CharFormat& format) override;
    void link(std::string_view url) override;
    void paragraphFormat(const ParagraphFormat& format) override;
    void cellBoundary() override;
    void rowSpanKnown(const TableCell& cell) override;

    // From here on the stream waits.
    void hold() { holding_ = true; }
    bool holding() const { return holding_; }
    // What waits goes on, each table cell in it as `place` puts it; then the stream goes on as it comes.
    void release(const std::function<void(TableCell&)>& place);

private:
    enum class Kind : std::uint8_t { Text, Break, Link, Paragraph, CellBoundary, RowSpan };
    struct Call {
        Kind kind;
        std::size_t item;    // in formats_, paragraphs_ or urls_, by kind
        std::size_t start;   // of a text's units in units_
        std::size_t length;
    };
    std::size_t keepFormat(const CharFormat& format);

    RunSink& out_;
    bool holding_ = false;
    std::vector<Call> calls_;
    std::u16string units_;
    std::vector<CharFormat> formats_;  // consecutive equal formats kept once
    std::vector<ParagraphFormat> paragraphs_;
    std::vector<std::string> urls_;
};

}  // namespace tagwright
