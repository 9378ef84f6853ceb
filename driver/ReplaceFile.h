// Writes a whole small file so that its name never holds a part of it: the
// text goes to a temporary ".NAME.XXXXXX" beside the file (beside a link's
// target) and is renamed over the name; a name that is no regular file
// (/dev/stdout, a FIFO) is written in place.
#pragma once

#include <string>

#include "base/RunState.h"

namespace morv {

// A file that cannot be made ends the run with
// "[MORV] Error: Open file %s error.\n" and status 2, one whose writing
// fails with "[MORV] Error: cannot write %s: REASON" (base/AtomicOutput.h);
// the old file stays.
void replace_file(RunState& run, const std::string& name, const std::string& text);

}  // namespace morv
