// The trace file "regular.tmp" in the current directory: it receives the
// working sequence of every pattern built, and is removed after each build
// unless the temporary files are kept. Nothing reads it back.
#pragma once

#include "base/FileNames.h"

#include <vector>

#include "retree/WorkingSequence.h"

namespace morv {

// Creates (or empties) the trace file and writes the sequence. A file that
// cannot be created is skipped: the trace is for the user's eyes only.
void write_trace_file(const std::vector<Token>& sequence);

// False when the file could not be removed.
bool remove_trace_file();

}  // namespace morv
