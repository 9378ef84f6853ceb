#include "dfa/Merge.h"

#include <string>

#include "dfa/PairMerge.h"
#include "dfa/SetMerge.h"

namespace morv {

// Every merge leaves the master deterministic, so a rule merge into a
// non-empty master can key its sets by (master state, rule state).
void merge(RunState& run, Dfa& master, const Dfa* rule) {
    if (!rule) merge_sets(master, nullptr, LabelMatch::Byte);
    else if (master.states.empty() || !is_pair_mergeable(*rule)) merge_sets(master, rule, LabelMatch::Text);
    else merge_pairs(master, *rule);
    if (run.options.verbose) {
        run.say_text(std::string(static_cast<std::size_t>(master.Total_dfa), '.'));
        run.say("\n");
    }
}

}  // namespace morv
