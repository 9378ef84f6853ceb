/*
 * Turns the command line into run settings in two passes. read_command_line sorts the arguments
 * into SPEC, OUTPUT and a list of options; it prints nothing and ends nothing, but marks a
 * missing, unwanted or repeated value on the option itself. apply_options then walks that list in
 * order: a mark or an unknown option ends the run there, and the rest go through the handlers of
 * two tables into run.options. check_option_pairs judges the finished settings, so it has to
 * follow apply_options. The table of long options also yields the --help text, so a new row there
 * is both read and documented.
 */
#include "driver/CommandLine.h"

#include <cctype>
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
    // strtol sets errno on overflow but does not clear it on success; an ERANGE left by an earlier
    // call would otherwise refuse a good number.
    errno = 0;
    long value = std::strtol(digits.c_str(), nullptr, 10);
    // Both upper tests are needed. Where long is wider than int, 2147483648 converts without
    // ERANGE and is caught by INT_MAX; where they have the same width, strtol returns LONG_MAX,
    // equal to INT_MAX, and errno alone tells. On false, version keeps its old value.
    if (errno == ERANGE || value > INT_MAX || value < 0) return false;
    version = static_cast<int>(value);
    return true;
}

// A row for a letter option. A null handler marks the option that needs the whole RunState for its
// error message, which the Handler type does not pass; apply_options sends it to set_version.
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
// Has to equal the number of rows in kOptions: a row past this count would not be matched, and a
// count past the last row would read beyond the array.
constexpr int kOptionsSearched = 7;
// Less than the rows searched, so -k is accepted but missing from the short usage text.
constexpr int kHelpLinesPrinted = 6;

// The number follows the letter directly: "-s12" gives 12, "-s12b" also 12 and "-sb" 0, while
// "-s-1" ends the run. A bare "-s" leaves the version number as it was. The substr needs two
// characters, which the match in apply_options has already ensured.
void set_version(RunState& run, const std::string& option_text) {
    std::string digits = option_text.substr(2);
    if (digits.empty()) return;
    if (!read_version(digits, run.options.version_number)) {
        run.say("[MORV] Error: Version number in %s must be a number from 0 to %d\n", option_text.c_str(), INT_MAX);
        run.fatal(1);
    }
}

// A number from 1 to INT_MAX in decimal digits only; anything else ends the
// run with "[MORV] Error: NEEDS from 1 to INT_MAX, not VALUE".
int positive_value(RunState& run, const std::string& value, const char* needs) {
    int number = 0;
    // The digit test comes first because read_version alone would accept " 5", "+5" or "12abc".
    // The comparison with 0 stands last since number is filled by read_version just before it; it
    // refuses "0" and "000" alike.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || !read_version(value, number) ||
        number == 0) {
        run.say("[MORV] Error: %s from 1 to %d, not %s\n", needs, INT_MAX, value.c_str());
        run.fatal(1);
    }
    return number;
}

// As 0 is refused here, check_option_pairs can take a graph_rule of 0 to mean that the option was
// not given.
void set_graph_rule(RunState& run, const std::string& value) {
    run.options.graph_rule = positive_value(run, value, "--graph-rule needs a rule number");
}

void set_max_states(RunState& run, const std::string& value) {
    run.options.max_states = positive_value(run, value, "--max-states needs a number of states");
}

// A C identifier: the name LEXER is defined to.
void set_lexer_name(RunState& run, const std::string& value) {
    // The empty test guards value[0]. The cast is needed because isalpha is undefined for a
    // negative char. The list of characters below then holds the name to ASCII in any locale:
    // "lex_2" passes, "2lex" and "my-lex" do not.
    const bool starts_well = !value.empty() && (std::isalpha(static_cast<unsigned char>(value[0])) || value[0] == '_');
    if (!starts_well || value.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") !=
                            std::string::npos) {
        run.say("[MORV] Error: --lexer-name needs a C name, not %s\n", value.c_str());
        run.fatal(1);
    }
    run.options.lexer_name = value;
}

using LongHandler = void (*)(RunState&, const std::string& value);

// A row for a long option. The handler is called without a null test, so an option with nothing to
// set still needs an empty one, as --output has. An option that takes no value gets an empty
// string.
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
    // The reader of the command line takes the name (read_command_line).
    {"--output", true, [](RunState&, const std::string&) {},
     "FILE: write the generated file to FILE (-: standard output, the messages to standard error)"},
    {"--no-warnings", false, [](RunState& run, const std::string&) { run.options.no_warnings = true; },
     "print no warnings, also beside --warnings-as-errors (as gcc's -w)"},
    {"--warnings-as-errors", false, [](RunState& run, const std::string&) { run.options.warnings_as_errors = true; },
     "a warning fails the run (status 2, no output); --no-warnings wins over it"},
    {"--gnu-messages", false, [](RunState& run, const std::string&) { run.options.gnu_messages = true; },
     "also print errors as FILE:LINE:COLUMN: error: TEXT on standard error"},
    {"--line-directives", false, [](RunState& run, const std::string&) { run.options.line_directives = true; },
     "#line lines that point the C text back to the specification"},
    {"--header-file", true, [](RunState& run, const std::string& v) { run.options.header_file = v; },
     "FILE: also write a header with the scanner's declarations"},
    {"--depfile", true, [](RunState& run, const std::string& v) { run.options.depfile = v; },
     "FILE: also write a Make-style dependency file"},
    {"--token-codes", false, [](RunState& run, const std::string&) { run.options.token_codes = true; },
     "actions and the scanner return int token codes (0 at the end)"},
    {"--reentrant", false, [](RunState& run, const std::string&) { run.options.reentrant = true; },
     "the scanner's state in instances: create_lexerN, destroy_lexerN"},
    {"--warning-free", false, [](RunState& run, const std::string&) { run.options.warning_free = true; },
     "generated text without warnings in C99 and C++ (const char * values)"},
    {"--bison-bridge", false,
     [](RunState& run, const std::string&) {
         // Sets both flags at once. No handler turns token_codes off again, so the place of
         // --token-codes on the command line makes no difference.
         run.options.bison_bridge = true;
         run.options.token_codes = true;
     },
     "LEXER takes a pure bison parser's value and location pointers (implies --token-codes)"},
    {"--lexer-name", true, set_lexer_name, "NAME: the scanner function LEXER is NAME (yylex under --bison-bridge)"},
    {"--rule-table", false, [](RunState& run, const std::string&) { run.options.rule_table = true; },
     "a table of each rule's line and pattern, for the trace of -DMORV_TRACE"},
    {"--try", true,
     [](RunState& run, const std::string& v) {
         // The mode has a flag of its own, so "--try=" with an empty input name still counts as
         // --try.
         run.options.try_mode = true;
         run.options.try_input = v;
     },
     "INPUT: scan INPUT (- for standard input) with the specification, write no file"},
    {"--examples", false, [](RunState& run, const std::string&) { run.options.examples = true; },
     "print a shortest text for every rule"},
    {"--graph", true, [](RunState& run, const std::string& v) { run.options.graph_file = v; },
     "FILE.dot: also write the automaton in Graphviz DOT"},
    {"--graph-rule", true, set_graph_rule, "N: with --graph, draw rule N's own automaton"},
    {"--diff", true, [](RunState& run, const std::string& v) { run.options.diff_file = v; },
     "NEW: a shortest input that SPEC and NEW tokenize differently; write no file"},
    {"--stats", false, [](RunState& run, const std::string&) { run.options.stats = true; },
     "the sizes of what the run made, its time and memory, on standard error"},
    {"--max-states", true, set_max_states, "N: stop (status 2, no output) once the automaton has more than N states"},
    {"--direct", false, [](RunState& run, const std::string&) { run.options.direct = true; },
     "write the automaton as C code instead of tables (not with -h)"},
};

// Compares whole names, so a shortened "--out" finds nothing. The pointer leads into the constant
// table and stays valid for the whole run.
const LongOptionEntry* find_long_option(const std::string& name) {
    for (const LongOptionEntry& entry : kLongOptions)
        if (name == entry.name) return &entry;
    return nullptr;
}

// The name column of --help: a value-taking option with its value's name,
// which its help text begins with ("FILE: ..."), as GNU tools show them.
void print_long_option(RunState& run, const LongOptionEntry& entry) {
    std::string name = entry.name;
    const char* help = entry.help;
    const char* colon = std::strstr(help, ": ");
    // Splits only when the first space is the one right after the colon, that is, when a single
    // word stands before it. "FILE: also write a header..." gives the column "--header-file FILE"
    // and the text from "also" on; a colon later in a sentence leaves the help whole.
    if (entry.takes_value && colon && std::strchr(help, ' ') > colon) {
        name += " " + std::string(help, colon);
        help = colon + 2;
    }
    // Pads the name to 22 characters; a longer one would push its text to the right, not be cut.
    run.say("  %-22s %s\n", name.c_str(), help);
}

// Whether an argument can be the value of the option before it: anything
// but an option; "-" alone names standard input or output.
bool can_be_value(const char* argument) { return argument[0] != '-' || std::strcmp(argument, "-") == 0; }

// The long option of the table that an argument names, with or without
// "=VALUE"; null for anything else.
const LongOptionEntry* long_option_named(const std::string& argument) {
    if (argument.compare(0, 2, "--") != 0) return nullptr;
    // Without "=", find gives npos and substr takes the whole argument.
    return find_long_option(argument.substr(0, argument.find('=')));
}

// Reads one long option at argv[i] (moving i past a value it takes), and
// --output's name into the line.
void read_long_option(CommandLine& line, const LongOptionEntry& entry, int argc, char* argv[], int& i) {
    const std::string argument = argv[i];
    // The first "=" divides, so "--try=a=b" has the value "a=b".
    const std::size_t equals = argument.find('=');
    OptionArgument option;
    option.text = argument.substr(0, equals);
    option.is_long = true;
    option.takes_value = entry.takes_value;
    // A value after "=" is taken whatever it starts with, and may be empty: "--graph=-x.dot" names
    // the file "-x.dot". In "--graph -x.dot" the value is marked missing instead, and "-x.dot" is
    // read next as an argument of its own.
    if (equals != std::string::npos) {
        option.value = argument.substr(equals + 1);
        option.value_unwanted = !entry.takes_value;
    } else if (entry.takes_value) {
        // Moving i here keeps the caller's loop from reading the value again as a name or an
        // option.
        if (i + 1 < argc && can_be_value(argv[i + 1])) option.value = argv[++i];
        else option.value_missing = true;
    }
    // output_named is shared with read_name, so in "a.l b.c --output c.c" the option counts as the
    // second naming of the output. It has to be copied into output_again before it is set, or the
    // first --output would be marked as a repeat.
    if (option.text == "--output" && !option.value_missing) {
        option.output_again = line.output_named;
        line.output_named = true;
        line.output_name = option.value;
        line.standard_output = option.value == "-";
    }
    line.options.push_back(std::move(option));
}

}  // namespace

void print_help(RunState& run) {
    run.say("Usage: morv SPEC [OUTPUT] [options]\n");
    run.say("Writes the scanner of specification SPEC to OUTPUT (default lexer.c).\n");
    run.say("Letter options (only their first two characters are read):\n");
    // These lines are written by hand, apart from the help texts in kOptions; a change to a letter
    // option has to be made in both places.
    run.say("  -n      no main function in the generated file\n");
    run.say("  -m      progress messages\n");
    run.say("  -e      stop at the first error in the specification (exit status 2)\n");
    run.say("  -c      case-sensitive literal rules and input (default: folded to upper case)\n");
    run.say("  -sN     version number N, appended to every global name of the generated file\n");
    run.say("  -h      write the transition table to the data file dfaN.tbl (not help)\n");
    run.say("  -k      keep the working files\n");
    run.say("Long options:\n");
    for (const LongOptionEntry& entry : kLongOptions) print_long_option(run, entry);
    // Ends the run with status 0, so nothing after a call to print_help is reached.
    run.fatal(0);
}

void print_version(RunState& run) {
    run.say("morv %s\n", kMorvVersion);
    run.fatal(0);
}

// Looks for an exact match and returns for any other text. Further along the line, --help and
// --version are answered by their handlers when apply_options reaches them, so a bad option before
// them is reported first.
void answer_first_argument(RunState& run, const char* first) {
    if (std::strcmp(first, "--help") == 0) print_help(run);
    if (std::strcmp(first, "--version") == 0) print_version(run);
}

// Returns to the caller, unlike print_help: ending the run is left to it.
void print_usage(RunState& run) {
    run.say("What?!  Please use \"MORV morv_inf [morv_outf] [options]\".\n");
    run.say("The [options] are: \n");
    for (int i = 0; i < kHelpLinesPrinted; ++i) run.say("%s\n", kOptions[i].help);
}

// A name where the command line expects SPEC or OUTPUT: SPEC first, then
// OUTPUT when it stands right after SPEC (or after "--"); any other is kept
// as an option argument, which matches no option.
void read_name(CommandLine& line, const char* argument, bool adjacent) {
    if (!line.has_specification) {
        line.has_specification = true;
        line.spec_file = argument;
    } else if (adjacent && !line.output_named) {
        // Setting output_named makes a later --output a repeat. The other way round, in "--output
        // c.c a.l b.c" the name b.c finds it set and goes to the options below.
        line.output_named = true;
        line.output_name = argument;
    } else {
        OptionArgument stray;
        stray.text = argument;
        line.options.push_back(std::move(stray));
    }
}

CommandLine read_command_line(int argc, char* argv[]) {
    CommandLine line;
    if (argc >= 2) line.first_argument = argv[1];
    bool options_ended = false;
    // The index of SPEC in argv; OUTPUT is recognized by standing at the next index.
    int spec_at = -1;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // After "--" a leading dash has no meaning: "-- -a.l" reads "-a.l" as SPEC. Passing true
        // for adjacent lets "a.l -- b.c" name the output although "--" stands between them.
        if (options_ended) {
            read_name(line, argument, true);
            continue;
        }
        if (std::strcmp(argument, "--") == 0) {
            options_ended = true;
            continue;
        }
        // Tested ahead of the names, so "--stats a.l" does not take --stats for SPEC. A misspelt
        // "--stat" is not in the table and falls through to the tests below.
        if (const LongOptionEntry* entry = long_option_named(argument)) {
            read_long_option(line, *entry, argc, argv, i);
            continue;
        }
        // Before SPEC only a long option of the table is an option.
        const bool name = !line.has_specification || (i == spec_at + 1 && argument[0] != '-');
        if (name) {
            // Has to come before read_name, which sets has_specification. In "a.l b.c -n", a.l
            // sets spec_at to 1, b.c at 2 becomes OUTPUT and -n at 3 an option; in "a.l --stats
            // b.c", b.c stands at 3, not 2, and ends up as an unknown option.
            if (!line.has_specification) spec_at = i;
            read_name(line, argument, i == spec_at + 1);
            continue;
        }
        OptionArgument option;
        option.text = argument;
        line.options.push_back(std::move(option));
    }
    return line;
}

// Applies the options from left to right, so the last of several values for one setting wins. The
// marks are tested before the handler runs, which keeps a handler from seeing a value that was not
// given.
void apply_options(RunState& run, const CommandLine& line) {
    for (const OptionArgument& option : line.options) {
        if (option.is_long) {
            if (option.value_missing) {
                run.say("[MORV] Error: Option %s needs a value\n", option.text.c_str());
                run.fatal(1);
            }
            if (option.value_unwanted) {
                run.say("[MORV] Error: Option %s takes no value\n", option.text.c_str());
                run.fatal(1);
            }
            if (option.output_again) {
                run.say("[MORV] Error: Option --output names the output file a second time\n");
                run.fatal(1);
            }
            // The lookup cannot give null: read_long_option, which sets is_long, is called only
            // with a row of the table, and stores the name without "=VALUE".
            find_long_option(option.text)->handler(run, option.value);
            continue;
        }
        const OptionEntry* match = nullptr;
        // Two characters decide, so "-keep" works as -k. A lone "-" matches no row, and neither
        // does an unknown "--name", whose second character is a dash.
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

namespace {

// The noreturn promise rests on run.fatal not coming back.
[[noreturn]] void refuse_pair(RunState& run, const char* option, const char* beside) {
    run.say("[MORV] Error: Option %s cannot be used with %s\n", option, beside);
    run.fatal(1);
}

}  // namespace

// Works on the settings, not on the arguments, so the order in which two options were given does
// not matter. The first refused pair ends the run, and later ones are not reported.
void check_option_pairs(RunState& run, const CommandLine& line) {
    const Options& options = run.options;
    if (line.standard_output && options.dfa_data_file) refuse_pair(run, "-h", "--output -");
    if (line.standard_output && !options.depfile.empty()) refuse_pair(run, "--depfile", "--output -");
    if (!options.graph_file.empty() && options.try_mode) refuse_pair(run, "--graph", "--try");
    if (!options.graph_file.empty() && options.examples) refuse_pair(run, "--graph", "--examples");
    // An empty graph_file means no --graph, so "--graph=" beside --graph-rule is refused here too.
    if (options.graph_rule != 0 && options.graph_file.empty()) {
        run.say("[MORV] Error: Option --graph-rule needs --graph FILE\n");
        run.fatal(1);
    }
    // The code of --direct has no table that -h could put into a data file.
    if (options.direct && options.dfa_data_file) {
        run.say("[MORV] Error: Option -h cannot be used with --direct: the automaton is written as code\n");
        run.fatal(1);
    }
}

// The name is given with its dashes and without a value: "--output" is found for "--output=x". The
// list is filled by read_command_line, so this can be asked before apply_options has run.
bool CommandLine::has_long_option(const char* name) const {
    for (const OptionArgument& option : options)
        if (option.is_long && option.text == name) return true;
    return false;
}

// Gives the texts as typed and in order, "-s12" with its number. Unknown options and surplus names
// are among them until apply_options has refused them.
std::vector<std::string> CommandLine::letter_options() const {
    std::vector<std::string> letters;
    for (const OptionArgument& option : options)
        if (!option.is_long) letters.push_back(option.text);
    return letters;
}

}  // namespace morv
