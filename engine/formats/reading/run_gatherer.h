// SPDX-License-Identifier: MIT
#pragma once

namespace tagwright {

// Where a reader gathers text into runs of one format before they go to the sink. The
// structure emitter hands the run gathered on before anything structural, so that the
// structure falls between the right characters.
class RunGatherer {
public:
    // Hands the run gathered so far to the sink.
    virtual void flush() = 0;
    // A paragraph or line ended: what the gatherer knows of the line's text starts afresh.
    virtual void lineEnds() {}

protected:
    ~RunGatherer() = default;
};

}  // namespace tagwright
