// SPDX-License-Identifier: MIT
// Times the document load alone (no scan, no output): wall and processor seconds of
// LoadDocumentFile, best of a few runs, and the positions read.
//
//   read_document_bench DOCUMENT [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "document_file.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: read_document_bench DOCUMENT [RUNS]\n", stderr);
        return 2;
    }
    const int runs = argc == 3 ? std::atoi(argv[2]) : 5;
    double bestWall = 1e9, bestCpu = 1e9;
    std::int32_t positions = 0;
    for (int i = 0; i < runs; ++i) {
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const tagwright::RichText document = tagwright::LoadDocumentFile(argv[1]);
        const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        positions = document.TextLength();
        bestWall = std::min(bestWall, wall);
        bestCpu = std::min(bestCpu, cpu);
    }
    std::printf("%s: %d positions, best of %d: %.3f s wall, %.3f s processor\n", argv[1], positions, runs, bestWall,
                bestCpu);
    return 0;
}
