// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace tagwright::cli {

// "files done / total" on one line of standard error, redrawn in place. Shown only when it is
// enabled; the batch enables it for several files on a terminal unless told to be quiet.
class Progress {
public:
    Progress(std::size_t total, bool enabled) : total_(total), enabled_(enabled) {}

    void update(std::size_t done);
    // Clears the line so that a message can stand on a line of its own.
    void clearLine();
    // Leaves the last count standing on its own line.
    void finish();

private:
    std::size_t total_;
    bool enabled_;
    bool shown_ = false;
};

}  // namespace tagwright::cli
