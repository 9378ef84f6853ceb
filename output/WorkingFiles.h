// Room output/: the files a run writes and leaves (working files, the private
// directory, header and dependency files, #line text, the skeleton search).
// It may include base/ only; the run (driver/) decides when each is written.
//
// The files a run holds open: the specification, the user-code file
// "morv.tmp", the action file "transit.act", the generated file and the
// data file. Each closes when its owner goes, also when a fatal error ends
// the run; the generated file and the data file then vanish unwritten.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/AtomicOutput.h"
#include "base/OutputFile.h"
#include "base/RunState.h"
#include "base/TextFile.h"

namespace morv {

// The files of one run by role, as the command line names them.
struct FileRoles {
    std::string specification;
    // Read beside it: the skeleton files where the run found them, the
    // --try input.
    std::vector<std::string> inputs;
    // Written: the generated file, then --header-file, --depfile, --graph.
    std::vector<std::string> outputs;
};

// Ends the run with status 1 when the specification is a file that the run
// writes, or an output one that it reads or writes in another role: the run
// would destroy it, or copy a file into itself without end. Files are
// compared by identity once links are followed (device and inode), a name
// that does not exist yet by its full path.
void check_file_roles(RunState& run, const FileRoles& roles);

// The skeleton files a run reads, by their stored names: the scanner body
// (that of direct code when the automaton is written as code), and the main
// function unless -n.
std::vector<std::string> skeletons_read(const Options& options, bool direct_code = false);

// The skeleton files a run may read, by their stored names: under --direct
// both scanner bodies, as a large automaton is written as tables after all.
std::vector<std::string> skeletons_maybe_read(const Options& options);

struct WorkingFiles {
    FilePtr specification;
    std::string specification_name;  // as the command line gives it
    std::unique_ptr<OutputFile> user_code;
    std::unique_ptr<OutputFile> actions;
    std::unique_ptr<AtomicOutput> output;
    std::unique_ptr<AtomicOutput> data_file;  // -h
    // --header-file and --depfile: put in place after the generated file.
    std::vector<std::unique_ptr<AtomicOutput>> build_files;
};

// Creates a working file in the run's directory; the name as stored is
// the one messages show.
std::unique_ptr<OutputFile> create_working_file(RunState& run, const char* stored_name);

// Writes one rule's case: its number, the action text, the break line.
void write_action_case(OutputFile& actions, int rule_number, const std::string& action);

// Removes "transit.tab" (when the run wrote it), "transit.act" and
// "morv.tmp" in that order, stopping at the first that cannot be removed.
void remove_temporary_files(RunState& run, bool table_file_written);

}  // namespace morv
