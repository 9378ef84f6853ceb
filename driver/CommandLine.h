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
    std::string text;             // the option as written, without "=VALUE": "-s2", "--graph"
    bool is_long = false;         // a long option of the table, matched whole
    bool takes_value = false;     // a long option that takes a value
    bool value_missing = false;   // ... and there is none: no next argument, or an option there
    bool value_unwanted = false;  // "--name=VALUE" for a long option that takes none
    bool output_again = false;    // --output when the output is already named
    std::string value;
};

// The command line as one value, read once: the specification, the output
// name and every option argument in the order given, which is the order
// their handlers run and print in. Reading it prints nothing.
struct CommandLine {
    bool has_specification = false;
    std::string first_argument;  // for --help and --version as the first argument
    std::string spec_file;
    std::string output_name = kDefaultOutputName;
    bool output_named = false;     // by the second position or --output
    bool standard_output = false;  // --output -: the generated text goes to standard output
    std::vector<OptionArgument> options;

    // Whether that long option stands in an option position (not as the
    // value of another).
    bool has_long_option(const char* name) const;
    // The arguments read as letter options, in order.
    std::vector<std::string> letter_options() const;
};

// Reads "SPEC [OUTPUT] [options]". The first argument that is not a long
// option of the table is SPEC; the argument right after SPEC is OUTPUT
// unless it begins with '-'. Long options may stand anywhere, before SPEC
// too, and are written "--name VALUE" or "--name=VALUE"; the next argument
// is a value only when it does not begin with '-' or is "-" itself (standard
// input or output), so an option is never taken as a value. "--output FILE"
// names the output like the second position. After "--" every argument is
// a name: SPEC, then OUTPUT. Letter options are matched later, on their
// first two characters, and only after SPEC.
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
// matches no option, a long option without its value or with one it does
// not take, or a second name for the output, ends the run with status 1.
void apply_options(RunState& run, const CommandLine& line);

// Refuses, with status 1, options that cannot stand together: -h or
// --depfile beside --output - (standard output holds one file only; a list
// of files read has no target to name), --graph beside --try or --examples
// (which write no file), --graph-rule without --graph.
void check_option_pairs(RunState& run, const CommandLine& line);

}  // namespace morv
