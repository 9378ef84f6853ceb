// The command line "MORV morv_inf [morv_outf] [options]": the option table,
// its handlers and the usage message. Options are matched on their first two
// characters, in table order; the usage lists the first six entries only.
#pragma once

#include <string>

#include "base/FileNames.h"
#include "base/RunState.h"

namespace morv {

struct CommandLine {
    std::string spec_file;
    std::string output_name = kDefaultOutputName;
    int first_option = 2;  // index of the first argument in an option position
};

// Prints the usage message and its six help lines.
void print_usage(RunState& run);

// Reads the output name position of the command line (argc >= 2).
CommandLine read_positions(int argc, char* argv[]);

// Runs the handler of every option argument; an argument that matches no
// option ends the run with status 1.
void apply_options(RunState& run, const CommandLine& line, int argc, char* argv[]);

}  // namespace morv
