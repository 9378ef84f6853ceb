#include "driver/RuleTree.h"

#include <utility>
#include <vector>

#include "retree/TraceFile.h"
#include "retree/WorkingSequence.h"

namespace morv {

std::unique_ptr<ReTree> build_rule_tree(RunState& run, const StringList& tokens) {
    std::vector<Token> sequence = working_sequence(tokens);
    // Nothing reads the trace back: it is only for the eyes of a user who
    // keeps the working files.
    if (run.writes_files && run.options.keep_tmp) write_trace_file(run, sequence);
    return std::make_unique<ReTree>(run, std::move(sequence));
}

}  // namespace morv
