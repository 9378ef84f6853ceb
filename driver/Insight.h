// The tools that look at a compiled specification: the warnings, --try,
// --examples and --graph. The driver makes one after the rules are compiled
// and finished, and asks it for each tool its options name.
#pragma once

#include <string>
#include <vector>

#include "driver/RuleCompiler.h"
#include "driver/RuleVerdicts.h"
#include "driver/RunContext.h"
#include "driver/RunRecord.h"
#include "driver/Warnings.h"

namespace morv {

// Whether the options ask for a run that only looks and writes no file.
bool looks_only(const Options& options);

class Insight {
public:
    // Finds the warnings; under --warnings-as-errors any of them raise the
    // run's status to 2.
    Insight(RunContext& context, const RuleCompiler& compiler, int argc, char* argv[]);

    // Prints the warnings to standard error (nothing under --no-warnings).
    void print_warnings() const;
    // --graph FILE (and --graph-rule N), when given.
    void write_graph() const;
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
