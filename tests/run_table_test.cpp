// SPDX-License-Identifier: MIT
#include "model/run_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace tagwright;

namespace {

// A table of runs of lengths 1 to 7, their formats alternating, with its gap moved to the
// middle by a run inserted there, and the start of each run as the table should hold it.
struct Table {
    RunTable runs;
    std::vector<std::uint32_t> starts;
};

Table MakeTable(std::uint32_t runCount) {
    Table table;
    for (std::uint32_t run = 0; run < runCount; ++run) {
        table.starts.push_back(table.runs.length());
        table.runs.insert(table.runs.length(), run % 7 + 1, run % 2);
    }
    // A run of a third format, its own, inserted at the start of the middle run.
    const std::uint32_t middle = runCount / 2;
    const std::uint32_t at = table.starts[middle];
    table.runs.insert(at, 3, 2);
    for (std::uint32_t run = middle; run < runCount; ++run) table.starts[run] += 3;
    table.starts.insert(table.starts.begin() + middle, at);
    return table;
}

// Lookups near the previous one and far from it, forwards and backwards, on both sides of the
// gap: each finds the run that holds the position.
TEST(RunTableTest, FindsTheRunOfEveryPositionWhateverTheOrderOfLookups) {
    Table table = MakeTable(1000);
    const auto length = static_cast<std::int64_t>(table.runs.length());
    ASSERT_EQ(table.runs.runCount(), table.starts.size());
    for (const std::int64_t stride : {1, -1, 5, -5, 37, -37, 997, -997, 3001, -3001}) {
        std::int64_t p = stride > 0 ? 0 : length - 1;
        for (std::int64_t step = 0; step < length; ++step, p = ((p + stride) % length + length) % length) {
            const auto position = static_cast<std::uint32_t>(p);
            const std::size_t run = table.runs.runAt(position);
            ASSERT_LT(run, table.starts.size()) << "stride " << stride << " at " << p;
            const std::uint32_t end = run + 1 < table.starts.size() ? table.starts[run + 1] : table.runs.length();
            ASSERT_TRUE(table.starts[run] <= position && position < end) << "stride " << stride << " at " << p << ": run " << run;
            ASSERT_EQ(table.runs.runStart(run), table.starts[run]);
        }
    }
}

}  // namespace
