// The files that a build system reads beside the generated scanner: the
// header of --header-file (the scanner's declarations for other files) and
// the Make-style dependency file of --depfile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/AtomicOutput.h"
#include "base/RunState.h"

namespace morv {

// The include guard of a header: its file name without directories, upper
// case, every character other than a letter or digit made "_".
std::string include_guard(const std::string& header_name);

// The header: the prototypes of the scanner's functions (under --reentrant
// each taking the instance), transitN and the functions that return lineN
// and columnN, the token record and the short names of the actions, in C
// and C++ alike.
std::string header_text(const std::string& header_name, const Options& options);

// "OUTPUT: PREREQUISITE ...\n", each name escaped so that GNU Make and Ninja
// read it back, with '/' between its parts (on Windows too, where a drive
// stays as it is: "C:/dir/spec.l").
std::string depfile_text(const std::string& output, const std::vector<std::string>& prerequisites);

// Under --depfile, ends the run with status 1 when a name the dependency
// file would hold has a line feed, which no Make line can carry.
void check_depfile_names(RunState& run, const std::string& specification, const std::string& output);

// Writes the header and the dependency file that the options ask for, in
// that order, each ready to be put in place with commit() once the
// generated file is. output and specification are the names as given on
// the command line.
std::vector<std::unique_ptr<AtomicOutput>> write_build_files(RunState& run, const std::string& specification,
                                                             const std::string& output);

}  // namespace morv
