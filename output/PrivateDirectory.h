// The run's own directory ".morv-XXXXXX" in the current directory, which holds
// its working files, so that runs side by side never share one; gone at the end.
#pragma once

#include <string>

#include "base/RunState.h"

namespace morv {

class PrivateDirectory {
public:
    // Makes the directory (mode 0700) and points run.work_dir at it; one that
    // cannot be made ends the run as an uncreatable "morv.tmp" does.
    explicit PrivateDirectory(RunState& run);
    // Removes the directory and everything in it.
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    // Renames the working files the run wrote into the current directory
    // under their own names (-k), replacing whatever has that name there.
    // Only the first call renames; kept() tells whether it was made.
    void keep_files();
    bool kept() const { return kept_; }

private:
    RunState& run_;
    std::string path_;
    bool kept_ = false;
};

}  // namespace morv
