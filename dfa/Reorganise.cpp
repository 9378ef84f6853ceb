#include "dfa/Reorganise.h"

#include <string>

#include "dfa/SetMerge.h"

namespace morv {

namespace {

// Under -m: one "." per state of the result, then "\n".
void say_progress(RunState& run, const Dfa& master) {
    if (!run.options.verbose) return;
    run.say_text(std::string(static_cast<std::size_t>(master.Total_dfa), '.'));
    run.say("\n");
}

}  // namespace

void reorganise(RunState& run, Dfa& master) {
    merge_sets(master, nullptr, LabelMatch::Byte);
    say_progress(run, master);
}

void merge_numbered(RunState& run, Dfa& master, const Dfa& rule) {
    merge_sets(master, &rule, LabelMatch::Text);
    say_progress(run, master);
}

}  // namespace morv
