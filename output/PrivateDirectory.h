// The run's own directory ".morv-XXXXXX" in the current directory, which holds
// its working files, so that runs side by side never share one; gone at the
// end. It holds the run's owner record (output/RunOwner.h) as well, and
// before it is made, the directories of runs that are gone are removed.
#pragma once

#include <string>

#include "base/RunState.h"

namespace morv {

class PrivateDirectory {
public:
    // Removes what runs that are gone left (remove_stale_directories), makes
    // the directory (mode 0700) with its owner record and points
    // run.work_dir at it; one that cannot be made ends the run as an
    // uncreatable "morv.tmp" does.
    explicit PrivateDirectory(RunState& run);
    // Removes the directory and everything in it. A removal that fails, or a
    // temporary file outside it that could not be removed, leaves the
    // directory with its record for the next run, and says so: "[MORV]
    // Error deleting temporary files" and a line naming the directory.
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    // Renames the working files the run wrote into the current directory
    // under their own names (-k), replacing whatever has that name there;
    // a file that cannot be examined or moved ends the run as a write error.
    // Only the first call renames; kept() tells whether it was made.
    void keep_files();
    bool kept() const { return kept_; }

private:
    void make();
    bool remove_all();

    RunState& run_;
    std::string path_;
    int record_ = -1;
    bool kept_ = false;
};

// Removes every ".morv-XXXXXX" directory of the current directory (of this
// user) whose run is gone (output/RunOwner.h), with the temporary files its
// record names; says so under -m. What another run removes at the same
// time, or what cannot be removed, is passed over.
void remove_stale_directories(RunState& run);

}  // namespace morv
