/*
 * Compiles two specifications one after the other and compares the scanners they give. diff_run
 * turns away the options of other tools, compiles the old specification in the caller's context
 * and the new one in a context of its own, then has the two finished automata searched for an
 * input that separates them. An error on the way ends the run, so only two specifications that
 * compiled are compared.
 */
#include "driver/DiffRun.h"

#include <cstdio>
#include <memory>

#include "base/TextFile.h"
#include "compile/RunRecord.h"
#include "driver/SpecificationPass.h"
#include "insight/DiffReport.h"
#include "insight/GnuMessages.h"
#include "insight/ScanTable.h"

namespace morv {

namespace {

// The tools that make something of one specification have nothing to do here.
void refuse_other_tools(RunState& run) {
    const Options& o = run.options;
    // Only the first match is named: with --stats and --try both given, the message speaks of
    // --try.
    const char* other = o.try_mode              ? "--try"
                        : o.examples            ? "--examples"
                        : !o.graph_file.empty() ? "--graph"
                        : o.graph_rule != 0     ? "--graph-rule"
                        : o.stats               ? "--stats"
                                                : nullptr;
    if (!other) return;
    std::fflush(run.messages());
    run.say_aside("morv: error: --diff compares two specifications and writes nothing else; %s does not go with it\n",
                  other);
    run.fatal(2);
}

// Reads and finishes one specification; one with errors ends the run.
void compile(RunContext& context, WorkingFiles& files, RuleCompiler& compiler, const std::string& name) {
    RunState& run = context.run;
    // The flag belongs to the run and not to its options, so copying the options does not carry
    // it; it is cleared here for each context.
    run.writes_files = false;
    try {
        read_specification(context, files, compiler);
        compiler.finish("");
    } catch (const FatalExit&) {
        std::fflush(run.messages());
        run.say_aside("morv: error: %s has errors; nothing is compared\n", name.c_str());
        throw;
    }
    // Not every error throws: a compile that returns may still have raised the status, and its
    // automaton must not be compared.
    if (run.exit_status() == 0) return;
    std::fflush(run.messages());
    run.say_aside("morv: error: %s has errors; nothing is compared\n", name.c_str());
    run.fatal(2);
}

// The new specification in a context of its own, with the same options.
struct NewSpecification {
    // Member order counts: record and compiler are built from context, so context has to be
    // declared before them.
    explicit NewSpecification(const RunContext& old)
        : context(old.run.messages(), old.run.errors()), record(context.run.options), compiler(context) {
        context.run.options = old.run.options;
        context.record = &record;
    }

    RunContext context;
    RunRecord record;
    RuleCompiler compiler;
    WorkingFiles files;
};

}  // namespace

bool compares(const Options& options) { return !options.diff_file.empty(); }

void diff_run(RunContext& context, WorkingFiles& files, RuleCompiler& compiler, const CommandLine& line) {
    RunState& run = context.run;
    refuse_other_tools(run);
    compile(context, files, compiler, line.spec_file);
    // The comparison needs only the compiler's automaton and the record, so the old files are let
    // go before the new one is opened.
    files = WorkingFiles();

    const std::string& new_name = run.options.diff_file;
    auto other = std::make_unique<NewSpecification>(context);
    if (run.options.gnu_messages) print_gnu_messages(other->context.run, other->record, new_name, run.errors());
    other->files.specification = open_or_fail(other->context.run, new_name, "rb", 2);
    other->files.specification_name = new_name;
    compile(other->context, other->files, other->compiler, new_name);

    const bool no_case = run.options.no_case;
    const ScanTable old_table(compiler.master(), no_case), new_table(other->compiler.master(), no_case);
    auto [old_actions, new_actions] = action_numbers(*context.record, other->record);
    const DiffSide old_side{old_table, old_actions}, new_side{new_table, new_actions};
    const DiffAnswer answer = find_difference(old_side, new_side, kDiffStateLimit);
    // Flushed so that earlier messages come out ahead of the answer, which goes to stdout whatever
    // stream the messages use.
    std::fflush(run.messages());
    const bool told = print_diff(stdout, answer, ReportedSide{line.spec_file, old_side, *context.record},
                                 ReportedSide{new_name, new_side, other->record});
    std::fflush(stdout);
    if (!told) {
        run.say_aside("morv: error: the input found does not tell the scanners apart\n");
        run.fatal(2);
    }
    // Any other kind of answer, such as a search that stopped at kDiffStateLimit without a
    // difference, leaves the status at 0.
    if (answer.kind == DiffAnswer::Kind::Differs) run.raise_status(1);
}

}  // namespace morv
