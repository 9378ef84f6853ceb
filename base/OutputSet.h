// The outputs of one run put in place together or not at all. Each older
// file is first given a second name beside itself (a hard link in its own
// directory, as the outputs may lie on other file systems than the run's
// directory); then the new files are renamed over the names one by one, and
// a rename that fails puts every older file back, so that the run ends with
// the whole older set. Standard output (--output -) goes first and cannot
// be taken back; a file written in place (a FIFO) has its text already.
// With MORV_FSYNC=1 in the environment every output is flushed to the disk
// (fsync) before the renames, so that a power loss leaves each one old or
// whole and new. The signals of SignalCleanup are held meanwhile; SIGKILL can still leave a
// mixed set, each file old or whole and new, and second names that the next
// run removes (output/PrivateDirectory.h).
#pragma once

#include <vector>

#include "base/AtomicOutput.h"

namespace morv {

// Commits every output, in the order given; a failure ends the run ("[MORV]
// Error: cannot write NAME: REASON", status 2) with the older files back.
void commit_together(const std::vector<AtomicOutput*>& outputs);

}  // namespace morv
