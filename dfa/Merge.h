// The merge of a rule automaton into the master automaton, and, without a
// rule, the reorganisation that makes the master deterministic again after
// the class substitution. Each state of the result keeps the marks of every
// rule that accepts in it; states are numbered as note [state numbering] says.
#pragma once

#include "base/RunState.h"
#include "dfa/Dfa.h"

namespace morv {

// Rebuilds master in place; rule is only read. With a rule, labels count as
// one only when their texts are equal. Without one, labels that stand for the
// same byte ("HtaB" and a tab, say) count as one, so that no state keeps two
// transitions on one character; the first label's text stays. Under -m,
// prints one "." per state of the result, then "\n".
void merge(RunState& run, Dfa& master, const Dfa* rule);

}  // namespace morv
