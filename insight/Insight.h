// Room insight/: the tools that look at a specification (warnings, --try,
// --examples, --graph, the editor form of messages). It may include base/,
// reader/, dfa/ and compile/, never the run (driver/).
//
// The tools that look at a compiled specification: the warnings, --try,
// --examples and --graph. The driver makes one after the rules are compiled
// and finished, and asks it for each tool its options name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compile/RuleCompiler.h"
#include "insight/RuleVerdicts.h"
#include "compile/RunContext.h"
#include "compile/RunRecord.h"
#include "insight/Warnings.h"

namespace morv {

// Whether the options ask for a run that only looks and writes no file.
bool looks_only(const Options& options);

class Insight {
public:
    // Finds the warnings; under --warnings-as-errors any of them raise the
    // run's status to 2.
    // The letter options are the command line's, for the warnings about them.
    Insight(RunContext& context, const RuleCompiler& compiler, const std::string& specification,
            const std::vector<std::string>& letter_options);

    // Prints the warnings to standard error (nothing under --no-warnings).
    void print_warnings() const;
    // --graph-rule N names a rule whose automaton was built, or the run ends
    // with status 1.
    void check_graph_rule() const;
    // The text of --graph FILE (and --graph-rule N), when given; the run
    // writes it as it writes every output.
    std::optional<std::string> graph_text() const;
    // --try INPUT or --examples, in a run that makes no file; nothing is
    // listed when the run has failed.
    void look() const;

private:
    RunContext& context_;
    const RuleCompiler& compiler_;
    const RunRecord& record_;
    std::string specification_;
    std::vector<RuleVerdict> verdicts_;
    std::vector<Warning> warnings_;
};

}  // namespace morv
