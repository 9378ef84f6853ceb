// A whole small file written so that its name never holds a part of it: the
// text goes to a temporary ".NAME.XXXXXX" beside the file (beside a link's
// target), which the caller renames over the name with commit(); a name that
// is no regular file (/dev/stdout, a FIFO) is written in place.
#pragma once

#include <memory>
#include <string>

#include "base/AtomicOutput.h"
#include "base/RunState.h"

namespace morv {

// Writes and closes the file, ready for commit(); dropped uncommitted, it
// takes its temporary file with it and the old file stays. A file that
// cannot be made ends the run with "[MORV] Error: Open file %s error.\n" and
// status 2, one whose writing fails with "[MORV] Error: cannot write %s:
// REASON" (base/AtomicOutput.h).
std::unique_ptr<AtomicOutput> prepare_file(RunState& run, const std::string& name, const std::string& text);

}  // namespace morv
