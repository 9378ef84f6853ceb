// Room base/: what every stage shares: strings and string lists, the token
// vocabulary and token lists, text files, outputs put in place whole or not
// at all, the cleanup after a signal, and the run state. It includes no
// other room.
//
// The run-wide state every stage reads: the option settings, the position
// that error reports show, the message streams, and the exit status so far.
// One per run, inside the driver's RunContext; every stage calls it `run`.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "base/PrintfFormat.h"

namespace morv {

struct Options {
    bool no_main = false;        // -n
    bool verbose = false;        // -m
    bool exit_on_error = false;  // -e
    bool no_case = true;         // -c turns it off
    int version_number = 0;      // -sN
    bool dfa_data_file = false;  // -h
    bool keep_tmp = false;       // -k

    // Long options (--name). None of them changes what a letter option does;
    // each is read in driver/CommandLine.cpp (ORDER LONG OPTIONS).
    bool no_warnings = false;         // --no-warnings
    bool warnings_as_errors = false;  // --warnings-as-errors
    bool gnu_messages = false;        // --gnu-messages
    bool line_directives = false;     // --line-directives
    bool examples = false;            // --examples
    std::string try_input;            // --try INPUT ("-" is standard input)
    bool try_mode = false;            // set with try_input
    std::string graph_file;           // --graph FILE.dot
    int graph_rule = 0;               // --graph-rule N (0: none)
    std::string header_file;          // --header-file FILE
    std::string depfile;              // --depfile FILE
    std::string diff_file;            // --diff NEW: the specification to compare with
    bool stats = false;               // --stats
    int max_states = 0;               // --max-states N (0: no limit)
    bool token_codes = false;         // --token-codes
    bool reentrant = false;           // --reentrant
    bool warning_free = false;        // --warning-free
    bool bison_bridge = false;        // --bison-bridge (sets token_codes too)
    std::string lexer_name;           // --lexer-name NAME (empty: lexerN, or yylex under --bison-bridge)
    bool rule_table = false;          // --rule-table
    bool direct = false;              // --direct
};

// Thrown to end a run at once; run() catches it and returns the status.
struct FatalExit {
    int status;
};

class RunState {
public:
    explicit RunState(std::FILE* messages = stdout, std::FILE* errors = stderr)
        : messages_(messages), errors_(errors) {}

    // Written by the command line (driver/CommandLine.cpp) before the
    // specification is opened; read-only after that.
    Options options;
    // Written by the specification pass (driver/SpecificationPass.cpp): lines
    // read from the specification so far.
    int line_number = 0;
    // Written by the expression reader: set to 0 for each definition
    // (reader/AddDefinition.cpp), moved by reader/ReadPrimitives.cpp. Rules
    // leave it where the last definition left it.
    int column = 0;
    // Written by output/PrivateDirectory.cpp: the run's private directory of
    // working files; empty: the current one.
    std::string work_dir;
    // Written by driver/Run.cpp once the automaton is finished: under
    // --direct, true when it is written as code (false when it has too many
    // states and the tables are written instead).
    bool direct_code = false;

    // Where a working file of that stored name lives during the run.
    std::string work_path(const std::string& stored_name) const {
        return work_dir.empty() ? stored_name : work_dir + "/" + stored_name;
    }

    // Sees every message text as it is written (report_error's as one whole
    // line), so that a driver tool can print it again in another form.
    std::function<void(const std::string& text)> on_message;
    // Off in a run that leaves no file behind (--try, --examples): the tree
    // builder then writes no trace file.
    bool writes_files = true;

    // printf-style output to the message stream (standard output).
    void say(const char* format, ...) MORV_PRINTF_FORMAT(2, 3);
    void say_text(const std::string& text);

    // "[MORV] Error: %s at line %d column %d\n", and the exit status raised to
    // 2. May end the run: under -e it throws FatalExit{2} (through fatal).
    void report_error(const std::string& message);

    // Counts an error whose message is already printed: status 2, and
    // under -e the end of the run (through fatal).
    void count_error();

    // Flushes the messages and throws FatalExit{status}; run() catches it.
    [[noreturn]] void fatal(int status);

    // A finished run exits 0 unless something raised it: report_error and a
    // damaged skeleton (driver/Assemble.cpp) give 2.
    void raise_status(int status) {
        if (status > exit_status_) exit_status_ = status;
    }
    int exit_status() const { return exit_status_; }

    std::FILE* messages() const { return messages_; }

    // The stream of what stands apart from the messages (standard error):
    // the "morv: ..." lines, the warnings, --stats, the editor form.
    std::FILE* errors() const { return errors_; }
    // printf-style output to that stream, which on_message does not see.
    void say_aside(const char* format, ...) MORV_PRINTF_FORMAT(2, 3);

private:
    std::FILE* messages_;
    std::FILE* errors_;
    int exit_status_ = 0;
};

}  // namespace morv
