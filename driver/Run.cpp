#include "driver/Run.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>

#include "base/AtomicOutput.h"
#include "base/FileNames.h"
#include "base/OutputSet.h"
#include "base/Platform.h"
#include "base/QuietAction.h"
#include "base/SignalCleanup.h"
#include "base/TextFile.h"

#include "compile/RuleCompiler.h"
#include "compile/RunContext.h"
#include "compile/RunRecord.h"
#include "dfa/TableWriter.h"
#include "direct/DirectWriter.h"
#include "driver/Assemble.h"
#include "driver/CommandLine.h"
#include "driver/DiffRun.h"
#include "driver/SpecificationPass.h"
#include "insight/GnuMessages.h"
#include "insight/Insight.h"
#include "insight/RuleVerdicts.h"
#include "insight/RunStats.h"
#include "output/BuildFiles.h"
#include "output/ModeText.h"
#include "output/PreparedFile.h"
#include "output/PrivateDirectory.h"
#include "output/SkeletonPath.h"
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
    insight.print_warnings();
    insight.look();
    if (context.run.options.stats)
        stats.print(context.run.errors(), context.run, compiler.master(), *context.record, "");
}

// quiet[k]: rule k's action does nothing (base/QuietAction.h: empty, or
// "return 0;" or "return NULL;" alone, on a line read whole), so the scanner
// of direct code passes its tokens over without calling it.
std::vector<char> quiet_rules(const RunRecord& record) {
    std::vector<char> quiet;
    const std::vector<int>& long_lines = record.long_lines();
    for (const RuleRecord& rule : record.rules()) {
        if (rule.number <= 0) continue;
        if (std::find(long_lines.begin(), long_lines.end(), rule.place.line) != long_lines.end()) continue;
        if (!does_nothing(quiet_action(rule.action))) continue;
        if (quiet.size() <= static_cast<std::size_t>(rule.number)) quiet.resize(rule.number + 1, 0);
        quiet[rule.number] = 1;
    }
    return quiet;
}

// The rules as the table of --rule-table lists them.
std::vector<RuleLine> rule_lines(const RunRecord& record) {
    std::vector<RuleLine> lines;
    for (const RuleRecord& rule : record.rules())
        if (rule.number > 0) lines.push_back(RuleLine{rule.number, rule.place.line, rule.pattern});
    return lines;
}

// texts[k]: the pattern of rule k where it is written as a literal (not as a
// reference to a definition), empty otherwise.
std::vector<std::string> literal_rules(const RunRecord& record) {
    std::vector<std::string> texts;
    for (const RuleRecord& rule : record.rules()) {
        if (rule.number <= 0 || rule.pattern.empty() || rule.pattern[0] == '{') continue;
        if (texts.size() <= static_cast<std::size_t>(rule.number)) texts.resize(rule.number + 1);
        texts[rule.number] = rule.pattern;
    }
    return texts;
}

// Whether the tables go straight into the generated file, without the table
// file: when nothing else needs that file (-k keeps it, --stats measures it,
// --warning-free rewrites its text, --line-directives counts its lines, -h
// and --direct write other text there). A large specification's tables are
// megabytes, which the file made the run write and read once more.
bool tables_go_straight(const Options& options) {
    return !options.keep_tmp && !options.stats && !changes_tables(options) && !options.line_directives &&
           !options.dfa_data_file && !options.direct;
}

// The finished automaton into the table file: as tables, or under --direct
// as code, unless the code would have more states than it pays for (a note
// on standard error says so). Returns the data file of -h.
std::unique_ptr<AtomicOutput> finish_automaton(RunContext& context, RuleCompiler& compiler, RunStats& stats) {
    RunState& run = context.run;
    if (!run.options.direct) return compiler.finish(tables_go_straight(run.options) ? "" : kTableFile);
    compiler.finish("");
    const std::vector<char> quiet = context.record ? quiet_rules(*context.record) : std::vector<char>();
    const std::optional<LiteralSplit> code = code_automaton(
        compiler.master(), quiet, context.record ? literal_rules(*context.record) : std::vector<std::string>(),
        run.options.no_case);
    const long long states = code ? static_cast<long long>(code->states.size()) : compiler.master().Total_dfa;
    if (!code || states > kDirectStateLimit) {
        run.say_aside(
            "morv: note: the automaton has %lld states, more than --direct writes as code (%d); the scanner walks "
            "tables\n",
            states, kDirectStateLimit);
        return writeTables(run, kTableFile, compiler.master());
    }
    run.direct_code = true;
    stats.code_written(static_cast<int>(states), static_cast<int>(code->literals.size()));
    write_direct_code(run, kTableFile, *code, quiet);
    return nullptr;
}

// The working files, the specification pass, the tables and the assembly;
// returns what the tools that look at the specification found.
std::unique_ptr<Insight> write_files(RunContext& context, RuleCompiler& compiler, WorkingFiles& files,
                                     const CommandLine& line, RunStats& stats) {
    RunState& run = context.run;
    files.user_code = create_working_file(run, kUserCodeFile);
    files.actions = create_working_file(run, kActionFile);
    files.output = line.standard_output
                       ? std::make_unique<AtomicOutput>(run, stdout)
                       : std::make_unique<AtomicOutput>(run, line.output_name, AtomicOutput::Links::follow, 2);
    const std::string prologue = prologue_text(run.options);
    files.actions->write(action_head_text(run.options));
    files.output->file().write(prologue);

    std::unique_ptr<LineDirectives> directives;
    if (run.options.line_directives) {
        directives = std::make_unique<LineDirectives>(line.spec_file, platform_name(line.output_name));
        directives->lines_before_header(static_cast<long>(std::count(prologue.begin(), prologue.end(), '\n')));
    }
    read_specification(context, files, compiler, directives.get());
    files.data_file = finish_automaton(context, compiler, stats);
    if (run.options.stats) stats.tables_written(run.work_path(kTableFile));
    auto insight = std::make_unique<Insight>(context, compiler, line.spec_file, line.letter_options());
    insight->check_graph_rule();
    files.actions->write(action_tail_text(run.options));
    if (context.record) files.actions->write(rule_table_text(rule_lines(*context.record), run.options));
    assemble(run, OutputFiles{files.output->file(), *files.actions, *files.user_code, line.output_name,
                              directives.get(), tables_go_straight(run.options) ? &compiler.master() : nullptr});

    if (run.exit_status() == 0) {
        files.build_files = write_build_files(run, line.spec_file, line.output_name);
        if (std::optional<std::string> graph = insight->graph_text())
            files.build_files.push_back(prepare_file(run, run.options.graph_file, *graph));
    }
    return insight;
}

// Every file is closed with its last write checked; the working files go
// (or stay, under -k) before the outputs are put in place, together
// (base/OutputSet.h), which happens only when the run has no error.
void close_files(RunState& run, WorkingFiles& files, PrivateDirectory& work) {
    if (run.options.verbose) run.say("Closing all files... ");
    files.specification.reset();
    files.user_code->close();
    files.actions->close();
    files.output->file().close();
    if (run.options.keep_tmp) work.keep_files();
    else remove_temporary_files(run, !tables_go_straight(run.options));
    if (run.exit_status() == 0) {
        std::vector<AtomicOutput*> outputs;
        if (files.data_file) outputs.push_back(files.data_file.get());
        outputs.push_back(files.output.get());
        for (const std::unique_ptr<AtomicOutput>& build_file : files.build_files) outputs.push_back(build_file.get());
        commit_together(outputs);
    }
    files = WorkingFiles();
    if (run.options.verbose) run.say("DONE!\n");
}

// Standard output's file when the generated text goes there.
constexpr const char* kStandardOutputPath = "/dev/stdout";

FileRoles file_roles(RunState& run, const CommandLine& line) {
    const Options& options = run.options;
    FileRoles roles;
    roles.specification = line.spec_file;
    roles.inputs = found_skeletons(run, skeletons_maybe_read(options));
    if (options.try_mode && options.try_input != "-") roles.inputs.push_back(options.try_input);
    // A run that only looks writes no output; the default name then names
    // no file of the run, which may well be the --try input.
    if (!looks_only(options) || line.output_named)
        roles.outputs.push_back(line.standard_output ? kStandardOutputPath : line.output_name);
    for (const std::string* other : {&options.header_file, &options.depfile, &options.graph_file})
        if (!other->empty()) roles.outputs.push_back(*other);
    return roles;
}

void generate(RunContext& context, const CommandLine& line) {
    RunStats stats;
    RunState& run = context.run;
    RuleCompiler compiler(context);
    answer_first_argument(run, line.first_argument.c_str());
    if (!line.has_specification) {
        // Long options may come before the specification: --help among them.
        for (const OptionArgument& option : line.options) answer_first_argument(run, option.text.c_str());
        print_usage(run);
        run.fatal(1);
    }
    if (line.has_long_option("--gnu-messages")) print_gnu_messages(run, *context.record, line.spec_file, run.errors());
    WorkingFiles files;
    files.specification = open_or_fail(run, line.spec_file, "rb", 2);
    files.specification_name = line.spec_file;
    apply_options(run, line);
    check_option_pairs(run, line);
    NewHandlerScope new_handler;
    if (compares(run.options)) return diff_run(context, files, compiler, line);
    check_file_roles(run, file_roles(run, line));
    check_depfile_names(run, line.spec_file, line.output_name);

    if (looks_only(run.options)) return look_without_files(context, files, compiler, line, stats);
    SignalCleanup signals;
    PrivateDirectory work(run);
    try {
        std::unique_ptr<Insight> insight = write_files(context, compiler, files, line, stats);
        close_files(run, files, work);
        insight->print_warnings();
        if (run.options.stats)
            stats.print(run.errors(), run, compiler.master(), *context.record,
                        run.exit_status() == 0 ? platform_name(line.output_name) : "");
    } catch (...) {
        // A run that ends early leaves no generated file; -k still keeps
        // the working files it wrote.
        files = WorkingFiles();
        if (run.options.keep_tmp && !work.kept()) work.keep_files();
        throw;
    }
}

int run_line(const CommandLine& line, std::FILE* messages, std::FILE* errors) {
    RunContext context(messages, errors);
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

}  // namespace

int run_with(int argc, char* argv[], std::FILE* messages, std::FILE* errors) {
    return run_line(read_command_line(argc, argv), messages, errors);
}

int run(int argc, char* argv[]) {
    const CommandLine line = read_command_line(argc, argv);
    // Standard output then holds the generated text or the --try listing
    // and nothing else.
    const bool messages_aside = line.standard_output || line.has_long_option("--try");
    // The generated text goes out as the bytes it is, on every platform.
    if (line.standard_output) platform::binary_stream(stdout);
    return run_line(line, messages_aside ? stderr : stdout, stderr);
}

}  // namespace morv
