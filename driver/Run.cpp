#include "driver/Run.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "base/AtomicOutput.h"
#include "base/FileNames.h"
#include "base/SignalCleanup.h"
#include "base/TextFile.h"

#include "dfa/TableWriter.h"
#include "direct/DirectWriter.h"
#include "driver/Assemble.h"
#include "output/BuildFiles.h"
#include "driver/CommandLine.h"
#include "insight/GnuMessages.h"
#include "insight/Insight.h"
#include "insight/RuleVerdicts.h"
#include "output/PrivateDirectory.h"
#include "compile/RuleCompiler.h"
#include "compile/RunContext.h"
#include "compile/RunRecord.h"
#include "driver/SpecificationPass.h"
#include "output/WorkingFiles.h"

namespace morv {

namespace {

struct OutOfStore : std::bad_alloc {};

void out_of_store() { throw OutOfStore(); }

// Installs the out-of-memory handler for the rest of the run and puts the
// previous one back when the run ends.
class NewHandlerScope {
public:
    NewHandlerScope() : previous_(std::set_new_handler(out_of_store)) {}
    ~NewHandlerScope() { std::set_new_handler(previous_); }

private:
    std::new_handler previous_;
};

// The pass over the specification, which must hold exactly three separators.
void read_specification(RunContext& context, WorkingFiles& files, RuleCompiler& compiler,
                        LineDirectives* directives = nullptr) {
    SpecificationPass pass(context, files, compiler, directives);
    if (pass.read_all() != 3) {
        context.run.say("[MORV] Error: Wrong input file format - 3 '%s' is expected\n", "%%");
        context.run.fatal(1);
    }
}

// --try and --examples: the specification is read and compiled as for a
// generation, but no file is made: no working directory or file, no tables,
// no output.
void look_without_files(RunContext& context, WorkingFiles& files, RuleCompiler& compiler, const CommandLine& line) {
    context.run.writes_files = false;
    read_specification(context, files, compiler);
    compiler.finish("");
    Insight insight(context, compiler, line.spec_file, line.letter_options());
    insight.write_graph();
    insight.print_warnings();
    insight.look();
}

// quiet[k]: rule k's action is empty (blanks at most, on a line read whole),
// so the scanner of direct code need not call it.
std::vector<char> quiet_rules(const RunRecord& record) {
    std::vector<char> quiet;
    const std::vector<int>& long_lines = record.long_lines();
    for (const RuleRecord& rule : record.rules()) {
        if (rule.number <= 0) continue;
        if (std::find(long_lines.begin(), long_lines.end(), rule.place.line) != long_lines.end()) continue;
        if (rule.action.find_first_not_of(" \t\r\n\f\v") != std::string::npos) continue;
        if (quiet.size() <= static_cast<std::size_t>(rule.number)) quiet.resize(rule.number + 1, 0);
        quiet[rule.number] = 1;
    }
    return quiet;
}

// The finished automaton into the table file: as tables, or under --direct
// as code, unless it has more states than code pays for (a note on standard
// error says so). Returns the data file of -h.
std::unique_ptr<AtomicOutput> finish_automaton(RunContext& context, RuleCompiler& compiler) {
    RunState& run = context.run;
    if (!run.options.direct) return compiler.finish();
    compiler.finish("");
    const int states = compiler.master().Total_dfa;
    if (states > kDirectStateLimit) {
        std::fprintf(stderr,
                     "morv: note: the automaton has %d states, more than --direct writes as code (%d); the scanner "
                     "walks tables\n",
                     states, kDirectStateLimit);
        return writeTables(run, kTableFile, compiler.master());
    }
    run.direct_code = true;
    write_direct_code(run, kTableFile, compiler.master(),
                      context.record ? quiet_rules(*context.record) : std::vector<char>());
    return nullptr;
}

// The working files, the specification pass, the tables and the assembly;
// returns what the tools that look at the specification found.
std::unique_ptr<Insight> write_files(RunContext& context, RuleCompiler& compiler, WorkingFiles& files,
                                     const CommandLine& line) {
    RunState& run = context.run;
    files.user_code = create_working_file(run, kUserCodeFile);
    files.actions = create_working_file(run, kActionFile);
    files.output = std::make_unique<AtomicOutput>(run, line.output_name, AtomicOutput::Links::follow, 2);
    write_action_head(*files.actions, run.options.version_number);

    std::unique_ptr<LineDirectives> directives;
    if (run.options.line_directives)
        directives = std::make_unique<LineDirectives>(line.spec_file, platform_name(line.output_name));
    read_specification(context, files, compiler, directives.get());
    files.data_file = finish_automaton(context, compiler);
    auto insight = std::make_unique<Insight>(context, compiler, line.spec_file, line.letter_options());
    insight->write_graph();
    write_action_tail(*files.actions);
    assemble(run,
             OutputFiles{files.output->file(), *files.actions, *files.user_code, line.output_name, directives.get()});

    if (run.exit_status() == 0) files.build_files = write_build_files(run, line.spec_file, line.output_name);
    return insight;
}

// Every file is closed with its last write checked; the working files go
// (or stay, under -k) before the generated file and the data file are put
// in place, which happens only when the run has no error. The header and the
// dependency file follow the generated file, so a failure to put that in
// place leaves them as they were.
void close_files(RunState& run, WorkingFiles& files, PrivateDirectory& work) {
    if (run.options.verbose) run.say("Closing all files... ");
    files.specification.reset();
    files.user_code->close();
    files.actions->close();
    files.output->file().close();
    if (run.options.keep_tmp) work.keep_files();
    else remove_temporary_files(run);
    if (run.exit_status() == 0) {
        if (files.data_file) files.data_file->commit();
        files.output->commit();
        for (const std::unique_ptr<AtomicOutput>& build_file : files.build_files) build_file->commit();
    }
    files = WorkingFiles();
    if (run.options.verbose) run.say("DONE!\n");
}

// The code of --direct has no table that -h could put into a data file.
void refuse_direct_tables(RunState& run) {
    if (!run.options.direct || !run.options.dfa_data_file) return;
    run.say("[MORV] Error: Option -h cannot be used with --direct: the automaton is written as code\n");
    run.fatal(1);
}

void generate(RunContext& context, const CommandLine& line) {
    RunState& run = context.run;
    RuleCompiler compiler(context);
    if (!line.has_specification) {
        print_usage(run);
        run.fatal(1);
    }
    answer_first_argument(run, line.spec_file.c_str());
    if (line.has_long_option("--gnu-messages")) print_gnu_messages(run, *context.record, line.spec_file, stderr);
    WorkingFiles files;
    files.specification = open_or_fail(run, line.spec_file, "r", 2);
    apply_options(run, line);
    refuse_direct_tables(run);
    check_file_roles(run, line.spec_file, line.output_name);

    NewHandlerScope new_handler;
    if (looks_only(run.options)) return look_without_files(context, files, compiler, line);
    SignalCleanup signals;
    PrivateDirectory work(run);
    try {
        std::unique_ptr<Insight> insight = write_files(context, compiler, files, line);
        close_files(run, files, work);
        insight->print_warnings();
    } catch (...) {
        // A run that ends early leaves no generated file; -k still keeps
        // the working files it wrote.
        files = WorkingFiles();
        if (run.options.keep_tmp && !work.kept()) work.keep_files();
        throw;
    }
}

}  // namespace

int run_with(int argc, char* argv[], std::FILE* messages) {
    const CommandLine line = read_command_line(argc, argv);
    RunContext context(messages);
    // Lives as long as the context: the editor form of the messages reads it
    // up to the last message of the run.
    RunRecord record(context.run.options, lower_case_position);
    context.record = &record;
    RunState& run = context.run;
    try {
        generate(context, line);
    } catch (const FatalExit& exit) {
        std::fflush(messages);
        return exit.status;
    } catch (const std::bad_alloc&) {
        run.say("[MORV] Operator new failed: out of store!\n");
        std::fflush(messages);
        return 2;
    }
    std::fflush(messages);
    return run.exit_status();
}

int run(int argc, char* argv[]) { return run_with(argc, argv, stdout); }

}  // namespace morv
