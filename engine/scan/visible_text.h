// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/editor.h"
#include "scan/attribute_lookahead.h"

namespace tagwright {

// Where the visible text of a stretch of the document begins and ends: what trimming keeps,
// every character other than a blank or break. The attribute runs' counts answer for whole
// runs; the part of a run that a stretch cuts (a structure segment's edge inside a run) is
// read from the editor. Positions are those of the document when the scan began; `shift` maps
// them to the document as it is, which holds the text from the walk's position on unchanged.
// Every stretch asked about lies at or behind the walk's position.
class VisibleText {
public:
    VisibleText(const Editor& editor, AttributeLookahead& runs) : editor_(editor), runs_(runs) {}

    // The first visible character of [from, to), `to` when there is none; attribute run
    // number `run` holds `from`.
    std::int32_t firstIn(std::size_t run, std::int32_t from, std::int32_t to, std::int64_t shift);
    // The end of the last visible character of [from, to), `from` when there is none;
    // attribute run number `run` holds `to - 1`.
    std::int32_t lastEndIn(std::size_t run, std::int32_t from, std::int32_t to, std::int64_t shift);

private:
    // The same, in the text of [from, to), read in pieces that grow from the end it starts at.
    std::int32_t readFirst(std::int32_t from, std::int32_t to, std::int64_t shift);
    std::int32_t readLastEnd(std::int32_t from, std::int32_t to, std::int64_t shift);

    const Editor& editor_;
    AttributeLookahead& runs_;
    std::u16string text_;
};

}  // namespace tagwright
