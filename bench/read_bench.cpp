// SPDX-License-Identifier: MIT
// Times the engine's document reading alone (the bytes already in memory, as ReadDocument gets
// them), best of several runs, for any format it reads. Processor time is printed next to the
// wall-clock time because a shared machine stretches the latter.
//
//   read_bench FILE [RUNS]     # seconds and MB/s of the fastest run
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "formats/document_file.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: read_bench FILE [RUNS]\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    const std::string bytes = contents.str();
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 3;
    double best = 1e9;
    double bestProcessor = 1e9;
    std::size_t length = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        const tagwright::RichText document = tagwright::ReadDocument(bytes, argv[1]);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
        bestProcessor = std::min(bestProcessor, static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC);
        length = static_cast<std::size_t>(document.TextLength());
    }
    const double megabytes = bytes.size() / 1e6;
    std::printf("%s: %zu bytes, %zu positions, %.3f s (%.1f MB/s), processor %.3f s (%.1f MB/s)\n", argv[1],
                bytes.size(), length, best, megabytes / best, bestProcessor, megabytes / bestProcessor);
    return 0;
}
