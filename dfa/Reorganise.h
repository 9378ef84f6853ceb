// The reorganisation, which makes the master deterministic again after the
// class substitution, and the general merge that renumbers the whole master,
// which the tests and the benchmark compare GrowingMaster's merges with.
// Both number the result as note [state numbering] says.
#pragma once

#include "base/RunState.h"
#include "dfa/Dfa.h"

namespace morv {

// Rebuilds master in place. Labels that stand for the same byte ("HtaB" and a
// tab, say) count as one, so that no state keeps two transitions on one
// character; the first label's text stays. Each state of the result keeps the
// marks of every rule that accepts in it. Under -m, prints one "." per state
// of the result, then "\n". With state_limit > 0 it stops once the result
// has more states than that and returns false, master holding the states
// made so far (and prints nothing).
bool reorganise(RunState& run, Dfa& master, int state_limit = 0);

// Rebuilds master as the deterministic automaton of master and rule, labels
// counting as one only when their texts are equal; rule is only read. Under
// -m it prints as reorganise does. A run merges through GrowingMaster instead
// (note [deferred numbering]), which gives the same tables.
void merge_numbered(RunState& run, Dfa& master, const Dfa& rule);

}  // namespace morv
