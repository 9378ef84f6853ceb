// The trace file "regular.tmp" among the run's working files: when the
// working files are kept, it receives the working sequence of every pattern
// built, so it holds the last one. Nothing reads it back.
#pragma once

#include "base/FileNames.h"
#include "base/RunState.h"

#include <vector>

#include "retree/WorkingSequence.h"

namespace morv {

// Creates (or empties) the trace file and writes the sequence. A file that
// cannot be created is skipped: the trace is for the user's eyes only; one
// that cannot be written ends the run like any other working file.
void write_trace_file(RunState& run, const std::vector<Token>& sequence);

}  // namespace morv
