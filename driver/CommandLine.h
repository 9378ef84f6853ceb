// The command line "MORV morv_inf [morv_outf] [options]": the option table,
// its handlers and the usage message. Options are matched on their first two
// characters, in table order; the usage lists the first six entries only.
#pragma once

#include <string>
#include <vector>

#include "base/FileNames.h"
#include "base/RunState.h"

namespace morv {

struct CommandLine {
    std::string spec_file;
    std::string output_name = kDefaultOutputName;
    int first_option = 2;  // index of the first argument in an option position
};

// --help and --version: print to the message stream and end the run with 0.
// The version is the CMake project's version.
[[noreturn]] void print_help(RunState& run);
[[noreturn]] void print_version(RunState& run);

// Answers --help or --version given as the first argument (ends the run);
// any other first argument is left to be opened as the specification.
void answer_first_argument(RunState& run, const char* first);

// Prints the usage message and its six help lines.
void print_usage(RunState& run);

// Reads the output name position of the command line (argc >= 2).
CommandLine read_positions(int argc, char* argv[]);

// Runs the handler of every option argument; an argument that matches no
// option ends the run with status 1. A long option (--name) is matched whole,
// and one that takes a value consumes the next argument.
void apply_options(RunState& run, const CommandLine& line, int argc, char* argv[]);

// Without running any handler: whether the long option stands in an option
// position (not as the value of another), and the arguments that are read
// as letter options, in order.
bool has_long_option(int argc, char* argv[], const char* name);
std::vector<std::string> letter_option_arguments(int argc, char* argv[]);

}  // namespace morv
