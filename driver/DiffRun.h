// --diff NEW: the run that compiles two specifications with the same
// options, one after the other in one process, and says where their
// scanners tokenize differently (insight/SpecDiff.h). It writes no file;
// the answer goes to standard output.
#pragma once

#include "compile/RuleCompiler.h"
#include "compile/RunContext.h"
#include "driver/CommandLine.h"
#include "output/WorkingFiles.h"

namespace morv {

// The most product states the search makes before it answers with the
// length up to which it found no difference.
constexpr std::size_t kDiffStateLimit = 1000000;

// Whether the options ask for --diff.
bool compares(const Options& options);

// The old specification is open in files and compiled by compiler in
// context; raises the status to 1 when the scanners differ. Any error ends
// the run (the caller turns every failing status of such a run into 2).
void diff_run(RunContext& context, WorkingFiles& files, RuleCompiler& compiler, const CommandLine& line);

}  // namespace morv
