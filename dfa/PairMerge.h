// The merge of one rule automaton into a non-empty master when both are
// deterministic (each label at most once per state): every set of old states
// is then {m}, {r} or {m, r} with master state m before rule state r, so a
// set is keyed by that pair. Gives exactly the automaton merge_sets gives.
#pragma once

#include "dfa/Dfa.h"

namespace morv {

// True when dfa has states, numbered by their places, with targets among them
// and no state with two transitions on one label: the build of a rule gives such.
bool is_pair_mergeable(const Dfa& dfa);

// master must be non-empty and deterministic (every merge leaves it so);
// rule must pass is_pair_mergeable.
void merge_pairs(Dfa& master, const Dfa& rule);

}  // namespace morv
