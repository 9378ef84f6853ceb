// The assembly of the generated file after the tables exist: the banner,
// the table file, the declarations, the action function, the macros, the
// decoded skeleton texts and the user code, in this order and byte for byte.
#pragma once

#include <cstdio>
#include <string>

#include "base/OutputFile.h"
#include "base/RunState.h"
#include "dfa/Dfa.h"
#include "output/LineDirectives.h"

namespace morv {

// The files the driver holds open and has written; the assembly reads
// actions and user_code back from their start. output_name is the name as
// stored or given, for the progress line.
struct OutputFiles {
    OutputFile& output;
    OutputFile& actions;
    OutputFile& user_code;
    std::string output_name;
    LineDirectives* directives = nullptr;  // with --line-directives only
    // The automaton whose tables go straight into the output, without the
    // table file; null when the table file holds them.
    const Dfa* tables = nullptr;
};

// Writes everything after the header section to files.output. A missing
// table or skeleton file ends the run with status 1; a skeleton with a
// wrong checksum raises the run's status to 2 and the assembly goes on.
// The table file is read from the run's directory of working files, unless
// files.tables gives the tables themselves.
void assemble(RunState& run, const OutputFiles& files);

}  // namespace morv
