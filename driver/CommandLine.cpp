#include "driver/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace morv {

namespace {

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

}  // namespace

void print_usage(RunState& run) {
    run.say("What?!  Please use \"MORV morv_inf [morv_outf] [options]\".\n");
    run.say("The [options] are: \n");
    for (int i = 0; i < kHelpLinesPrinted; ++i) run.say("%s\n", kOptions[i].help);
}

CommandLine read_positions(int argc, char* argv[]) {
    CommandLine line;
    line.spec_file = argv[1];
    if (argc >= 3 && argv[2][0] != '-') {
        line.output_name = argv[2];
        line.first_option = 3;
    }
    return line;
}

void apply_options(RunState& run, const CommandLine& line, int argc, char* argv[]) {
    for (int i = line.first_option; i < argc; ++i) {
        const std::string option_text = argv[i];
        const OptionEntry* match = nullptr;
        for (int k = 0; k < kOptionsSearched && !match; ++k)
            if (std::strncmp(argv[i], kOptions[k].text, 2) == 0) match = &kOptions[k];
        if (!match) {
            run.say("[MORV] Error: Unknown option %s\n", argv[i]);
            run.fatal(1);
        }
        if (match->handler) match->handler(run.options, option_text);
        else set_version(run, option_text);
    }
}

}  // namespace morv
