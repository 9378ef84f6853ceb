#include "driver/Run.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/AtomicOutput.h"
#include "base/FileNames.h"
#include "base/SignalCleanup.h"
#include "base/TextFile.h"

#include "driver/Assemble.h"
#include "output/BuildFiles.h"
#include "driver/CommandLine.h"
#include "driver/DiffRun.h"
#include "insight/GnuMessages.h"
#include "insight/Insight.h"
#include "insight/RuleVerdicts.h"
#include "insight/RunStats.h"
#include "output/ModeText.h"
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

// --try and --examples: the specification is read and compiled as for a
// generation, but no file is made: no working directory or file, no tables,
// no output.
void look_without_files(RunContext& context, WorkingFiles& files, RuleCompiler& compiler, const CommandLine& line,
                        const RunStats& stats) {
    context.run.writes_files = false;
    read_specification(context, files, compiler);
    compiler.finish("");
    Insight insight(context, compiler, line.spec_file, line.letter_options());
    insight.write_graph();
    insight.print_warnings();
    insight.look();
    if (context.run.options.stats) stats.print(stderr, context.run, compiler.master(), *context.record, "");
}

// The working files, the specification pass, the tables and the assembly;
// returns what the tools that look at the specification found.
std::unique_ptr<Insight> write_files(RunContext& context, RuleCompiler& compiler, WorkingFiles& files,
                                     const CommandLine& line, RunStats& stats) {
    RunState& run = context.run;
    files.user_code = create_working_file(run, kUserCodeFile);
    files.actions = create_working_file(run, kActionFile);
    files.output = std::make_unique<AtomicOutput>(run, line.output_name, AtomicOutput::Links::follow, 2);
    const std::string prologue = prologue_text(run.options);
    if (changes_text(run.options)) files.actions->write(action_head_text(run.options));
    else write_action_head(*files.actions, run.options.version_number);
    files.output->file().write(prologue);

    std::unique_ptr<LineDirectives> directives;
    if (run.options.line_directives) {
        directives = std::make_unique<LineDirectives>(line.spec_file, platform_name(line.output_name));
        directives->lines_before_header(static_cast<long>(std::count(prologue.begin(), prologue.end(), '\n')));
    }
    read_specification(context, files, compiler, directives.get());
    files.data_file = compiler.finish();
    if (run.options.stats) stats.tables_written(run.work_path(kTableFile));
    auto insight = std::make_unique<Insight>(context, compiler, line.spec_file, line.letter_options());
    insight->write_graph();
    if (changes_text(run.options)) files.actions->write(action_tail_text(run.options));
    else write_action_tail(*files.actions);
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

void generate(RunContext& context, const CommandLine& line) {
    RunStats stats;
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
    NewHandlerScope new_handler;
    if (compares(run.options)) return diff_run(context, files, compiler, line);
    check_file_roles(run, line.spec_file, line.output_name);

    if (looks_only(run.options)) return look_without_files(context, files, compiler, line, stats);
    SignalCleanup signals;
    PrivateDirectory work(run);
    try {
        std::unique_ptr<Insight> insight = write_files(context, compiler, files, line, stats);
        close_files(run, files, work);
        insight->print_warnings();
        if (run.options.stats)
            stats.print(stderr, run, compiler.master(), *context.record,
                        run.exit_status() == 0 ? platform_name(line.output_name) : "");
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
        // --diff answers as cmp does: 1 means "they differ", so every error is 2.
        return exit.status != 0 && line.has_long_option("--diff") ? 2 : exit.status;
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
