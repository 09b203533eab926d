// SPDX-License-Identifier: MIT
#include "progress.h"

#include <cstdio>

namespace tagwright::cli {

void Progress::update(std::size_t done) {
    if (!enabled_) {
        return;
    }
    std::fprintf(stderr, "\r\x1b[Ktagwright-cli: %zu/%zu files", done, total_);
    std::fflush(stderr);
    shown_ = true;
}

void Progress::clearLine() {
    if (shown_) {
        std::fputs("\r\x1b[K", stderr);
        shown_ = false;
    }
}

void Progress::finish() {
    if (shown_) {
        std::fputc('\n', stderr);
        shown_ = false;
    }
}

}  // namespace tagwright::cli
