#include "driver/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace morv {

namespace {

// Set by the build from the project's version.
constexpr const char* kMorvVersion = MORV_VERSION_TEXT;

using Handler = void (*)(Options&, const std::string& option_text);

// A decimal number read like atoi: leading white space, a sign, digits up to
// the first non-digit, none giving 0. Out of the int range is an error here,
// as is a negative number: either would make names no C compiler accepts.
bool read_version(const std::string& digits, int& version) {
    errno = 0;
    long value = std::strtol(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < 0) return false;
    version = static_cast<int>(value);
    return true;
}

struct OptionEntry {
    const char* text;
    Handler handler;
    const char* help;
};

// ORDER OPTIONS: matched in this order; the first six lines form the usage.
const OptionEntry kOptions[] = {
    {"-n", [](Options& o, const std::string&) { o.no_main = true; }, "-n.....No main function is generated"},
    {"-m", [](Options& o, const std::string&) { o.verbose = true; }, "-m......Messages from the MORV"},
    {"-e", [](Options& o, const std::string&) { o.exit_on_error = true; }, "-e......Exit on error"},
    {"-c", [](Options& o, const std::string&) { o.no_case = false; }, "-c......Case sensitive token"},
    {"-s", nullptr, "-sN.....Version number N"},
    {"-h", [](Options& o, const std::string&) { o.dfa_data_file = true; }, "-h......Generate DFA data file"},
    {"-k", [](Options& o, const std::string&) { o.keep_tmp = true; }, "-k......Keep all .tmp files"},
};
constexpr int kOptionsSearched = 7;
constexpr int kHelpLinesPrinted = 6;

void set_version(RunState& run, const std::string& option_text) {
    std::string digits = option_text.substr(2);
    if (digits.empty()) return;
    if (!read_version(digits, run.options.version_number)) {
        run.say("[MORV] Error: Version number in %s must be a number from 0 to %d\n", option_text.c_str(), INT_MAX);
        run.fatal(1);
    }
}

void set_graph_rule(RunState& run, const std::string& value) {
    int number = 0;
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || !read_version(value, number) ||
        number == 0) {
        run.say("[MORV] Error: --graph-rule needs a rule number from 1 to %d, not %s\n", INT_MAX, value.c_str());
        run.fatal(1);
    }
    run.options.graph_rule = number;
}

using LongHandler = void (*)(RunState&, const std::string& value);

struct LongOptionEntry {
    const char* name;  // as written on the command line
    bool takes_value;  // the next argument is its value
    LongHandler handler;
    const char* help;
};

// ORDER LONG OPTIONS: the order of the --help text.
const LongOptionEntry kLongOptions[] = {
    {"--help", false, [](RunState& run, const std::string&) { print_help(run); }, "this text, then exit"},
    {"--version", false, [](RunState& run, const std::string&) { print_version(run); }, "the version, then exit"},
    {"--no-warnings", false, [](RunState& run, const std::string&) { run.options.no_warnings = true; },
     "print no warnings"},
    {"--warnings-as-errors", false, [](RunState& run, const std::string&) { run.options.warnings_as_errors = true; },
     "a warning fails the run (status 2, no output)"},
    {"--gnu-messages", false, [](RunState& run, const std::string&) { run.options.gnu_messages = true; },
     "also print errors as FILE:LINE:COLUMN: error: TEXT on standard error"},
    {"--line-directives", false, [](RunState& run, const std::string&) { run.options.line_directives = true; },
     "#line lines that point the C text back to the specification"},
    {"--header-file", true, [](RunState& run, const std::string& v) { run.options.header_file = v; },
     "FILE: also write a header with the scanner's declarations"},
    {"--depfile", true, [](RunState& run, const std::string& v) { run.options.depfile = v; },
     "FILE: also write a Make-style dependency file"},
    {"--try", true,
     [](RunState& run, const std::string& v) {
         run.options.try_mode = true;
         run.options.try_input = v;
     },
     "INPUT: scan INPUT (- for standard input) with the specification, write no file"},
    {"--examples", false, [](RunState& run, const std::string&) { run.options.examples = true; },
     "print a shortest text for every rule"},
    {"--graph", true, [](RunState& run, const std::string& v) { run.options.graph_file = v; },
     "FILE.dot: also write the automaton in Graphviz DOT"},
    {"--graph-rule", true, set_graph_rule, "N: with --graph, draw rule N's own automaton"},
    {"--direct", false, [](RunState& run, const std::string&) { run.options.direct = true; },
     "write the automaton as C code instead of tables (not with -h)"},
};

const LongOptionEntry* find_long_option(const char* text) {
    for (const LongOptionEntry& entry : kLongOptions)
        if (std::strcmp(text, entry.name) == 0) return &entry;
    return nullptr;
}

}  // namespace

void print_help(RunState& run) {
    run.say("Usage: morv SPEC [OUTPUT] [options]\n");
    run.say("Writes the scanner of specification SPEC to OUTPUT (default lexer.c).\n");
    run.say("Letter options (only their first two characters are read):\n");
    run.say("  -n      no main function in the generated file\n");
    run.say("  -m      progress messages\n");
    run.say("  -e      stop at the first error in the specification (exit status 2)\n");
    run.say("  -c      case-sensitive literal rules and input (default: folded to upper case)\n");
    run.say("  -sN     version number N, appended to every global name of the generated file\n");
    run.say("  -h      write the transition table to the data file dfaN.tbl (not help)\n");
    run.say("  -k      keep the working files\n");
    run.say("Long options:\n");
    for (const LongOptionEntry& entry : kLongOptions) run.say("  %-22s %s\n", entry.name, entry.help);
    run.fatal(0);
}

void print_version(RunState& run) {
    run.say("morv %s\n", kMorvVersion);
    run.fatal(0);
}

void answer_first_argument(RunState& run, const char* first) {
    if (std::strcmp(first, "--help") == 0) print_help(run);
    if (std::strcmp(first, "--version") == 0) print_version(run);
}

void print_usage(RunState& run) {
    run.say("What?!  Please use \"MORV morv_inf [morv_outf] [options]\".\n");
    run.say("The [options] are: \n");
    for (int i = 0; i < kHelpLinesPrinted; ++i) run.say("%s\n", kOptions[i].help);
}

CommandLine read_command_line(int argc, char* argv[]) {
    CommandLine line;
    if (argc < 2) return line;
    line.has_specification = true;
    line.spec_file = argv[1];
    int first_option = 2;
    if (argc >= 3 && argv[2][0] != '-') {
        line.output_name = argv[2];
        first_option = 3;
    }
    for (int i = first_option; i < argc; ++i) {
        OptionArgument option;
        option.text = argv[i];
        if (const LongOptionEntry* entry = find_long_option(argv[i])) {
            option.is_long = true;
            option.takes_value = entry->takes_value;
            if (entry->takes_value) {
                if (i + 1 < argc) option.value = argv[++i];
                else option.value_missing = true;
            }
        }
        line.options.push_back(std::move(option));
    }
    return line;
}

void apply_options(RunState& run, const CommandLine& line) {
    for (const OptionArgument& option : line.options) {
        if (option.is_long) {
            if (option.value_missing) {
                run.say("[MORV] Error: Option %s needs a value\n", option.text.c_str());
                run.fatal(1);
            }
            find_long_option(option.text.c_str())->handler(run, option.value);
            continue;
        }
        const OptionEntry* match = nullptr;
        for (int k = 0; k < kOptionsSearched && !match; ++k)
            if (std::strncmp(option.text.c_str(), kOptions[k].text, 2) == 0) match = &kOptions[k];
        if (!match) {
            run.say("[MORV] Error: Unknown option %s\n", option.text.c_str());
            run.fatal(1);
        }
        if (match->handler) match->handler(run.options, option.text);
        else set_version(run, option.text);
    }
}

bool CommandLine::has_long_option(const char* name) const {
    for (const OptionArgument& option : options)
        if (option.is_long && option.text == name) return true;
    return false;
}

std::vector<std::string> CommandLine::letter_options() const {
    std::vector<std::string> letters;
    for (const OptionArgument& option : options)
        if (!option.is_long) letters.push_back(option.text);
    return letters;
}

}  // namespace morv
