// Where a run finds a skeleton file: the current directory first; then the
// directory named by MORV_SKELETON_DIR when that is set (and only there);
// otherwise, for the morv of the build tree, the build tree, and then the
// installed share/morv directory (found beside the executable's bin
// directory, or where it was configured). An installed morv (one outside the
// build tree) never reads the build tree's files.
#pragma once

#include <string>
#include <vector>

#include "base/RunState.h"

namespace morv {

// Where a skeleton file is: path, or with error != 0 the place whose file
// could not be examined (the system's error number; a missing file is no
// error and is looked for in the next place). Both empty when none has it.
struct SkeletonPlace {
    std::string path;
    int error = 0;
};
SkeletonPlace locate_skeleton(const std::string& stored_name);

// The path to open for a skeleton file given by its stored name ("transit.gen "
// with its trailing blank, "main.gen"); empty when the file is in none of
// those places or one of them could not be examined.
std::string find_skeleton(const std::string& stored_name);

// The skeleton files of those stored names that a run finds, where it finds
// them, as absolute paths; a file found nowhere is left out. A place that
// cannot be examined ends the run: "[MORV] Error: file F cannot be read:
// REASON", status 2.
std::vector<std::string> found_skeletons(RunState& run, const std::vector<std::string>& stored_names);

// Why the skeleton file of that name in the current directory cannot be
// read (a directory, no permission): the system's text. Empty when there is
// no such file there or it can be opened; only a missing file is looked for
// elsewhere.
std::string unreadable_here(const std::string& stored_name);

}  // namespace morv
