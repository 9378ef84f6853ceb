#include "dfa/Merge.h"

#include <string>

#include "dfa/SetMerge.h"

namespace morv {

// A run merges its rules through GrowingMaster (note [deferred numbering])
// and calls this for the reorganisation; a rule merge here renumbers the
// whole master, as the comparison in the tests and the benchmark needs.
void merge(RunState& run, Dfa& master, const Dfa* rule) {
    merge_sets(master, rule, rule ? LabelMatch::Text : LabelMatch::Byte);
    if (run.options.verbose) {
        run.say_text(std::string(static_cast<std::size_t>(master.Total_dfa), '.'));
        run.say("\n");
    }
}

}  // namespace morv
