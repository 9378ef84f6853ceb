#include "driver/RuleTree.h"

#include <utility>
#include <vector>

#include "retree/TraceFile.h"
#include "retree/WorkingSequence.h"

namespace morv {

std::unique_ptr<ReTree> build_rule_tree(RunState& run, const StringList& tokens) {
    std::vector<Token> sequence = working_sequence(tokens);
    if (run.writes_files) write_trace_file(sequence);
    auto tree = std::make_unique<ReTree>(run, std::move(sequence));
    if (run.writes_files && !run.options.keep_tmp && !remove_trace_file())
        run.say("[MORV] Error deteting regular tree temporary file\n");
    return tree;
}

}  // namespace morv
