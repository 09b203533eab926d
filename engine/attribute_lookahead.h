// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "char_format.h"
#include "editor.h"

namespace tagwright {

// A run of equal style, size and color, in positions of the document as it was when the scan
// began.
struct AttributeRun {
    std::int32_t start;
    std::int32_t end;
    TFontStyles style;
    std::int32_t size;
    TColor color;
};

// The document's attribute runs, read from the editor once each and only as far as asked, so
// that the walk can look ahead to where a run of a rule ends. Insertions happen only at the
// walk's position, in front of every run still to be read, so one shift maps the positions of
// the document as it began to the document as it is.
class AttributeLookahead {
public:
    explicit AttributeLookahead(Editor& editor);

    // Run number i counted from the start of the document, nullptr past its end.
    const AttributeRun* run(std::size_t i);
    // Text inserted (or, negative, removed) at the walk's position.
    void shift(std::int64_t delta) { shift_ += delta; }
    // The walk never asks for runs in front of run i again.
    void forgetBefore(std::size_t i);

    std::int32_t length() const { return length_; }

private:
    Editor& editor_;
    std::int32_t length_;
    std::int64_t shift_ = 0;
    std::deque<AttributeRun> runs_;
    std::size_t firstIndex_ = 0;  // number of the run at runs_.front()
};

}  // namespace tagwright
