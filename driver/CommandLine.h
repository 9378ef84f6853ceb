// The command line "MORV morv_inf [morv_outf] [options]": the option table,
// its handlers and the usage message. Options are matched on their first two
// characters, in table order; the usage lists the first six entries only.
#pragma once

#include <string>
#include <vector>

#include "base/FileNames.h"
#include "base/RunState.h"

namespace morv {

// One argument in an option position, as the command line gave it.
struct OptionArgument {
    std::string text;            // as written: "-s2", "--graph"
    bool is_long = false;        // a long option of the table, matched whole
    bool takes_value = false;    // a long option whose value is the next argument
    bool value_missing = false;  // ... and that argument is not there
    std::string value;
};

// The command line as one value, read once: the specification, the output
// name and every option argument in the order given, which is the order
// their handlers run and print in. Reading it prints nothing.
struct CommandLine {
    bool has_specification = false;  // at least one argument
    std::string spec_file;
    std::string output_name = kDefaultOutputName;
    std::vector<OptionArgument> options;

    // Whether that long option stands in an option position (not as the
    // value of another).
    bool has_long_option(const char* name) const;
    // The arguments read as letter options, in order.
    std::vector<std::string> letter_options() const;
};

// Reads "SPEC [OUTPUT] [options]": an argument after SPEC that does not
// begin with '-' is the output name; a long option that takes a value takes
// the argument after it, whatever that is.
CommandLine read_command_line(int argc, char* argv[]);

// --help and --version: print to the message stream and end the run with 0.
// The version is the CMake project's version.
[[noreturn]] void print_help(RunState& run);
[[noreturn]] void print_version(RunState& run);

// Answers --help or --version given as the first argument (ends the run);
// any other first argument is left to be opened as the specification.
void answer_first_argument(RunState& run, const char* first);

// Prints the usage message and its six help lines.
void print_usage(RunState& run);

// Runs the handler of every option argument, in order; an argument that
// matches no option, or a long option without its value, ends the run with
// status 1.
void apply_options(RunState& run, const CommandLine& line);

}  // namespace morv
