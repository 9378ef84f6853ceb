// The trace file "regular.tmp" in the current directory: when the working
// files are kept, it receives the working sequence of every pattern built,
// so it holds the last one. Nothing reads it back.
#pragma once

#include "base/FileNames.h"

#include <vector>

#include "retree/WorkingSequence.h"

namespace morv {

// Creates (or empties) the trace file and writes the sequence. A file that
// cannot be created is skipped: the trace is for the user's eyes only.
void write_trace_file(const std::vector<Token>& sequence);

}  // namespace morv
