// The merge as a subset construction over old states: the master's states and
// the rule's (numbered from the master's size b) are the old states, and every
// new state stands for a set of them, starting from {0} or {0, b}. It serves
// both the reorganisation and a merge with a rule automaton.
#pragma once

#include "dfa/Dfa.h"

namespace morv {

// Which transition labels of one state count as one label.
enum class LabelMatch {
    Text,  // equal texts
    Byte,  // labels that stand for the same byte (symbolCode); class names by text
};

// Rebuilds master as the deterministic automaton of master and rule (none for
// the reorganisation). An empty master without a rule becomes one
// non-accepting state without transitions. With state_limit > 0 the
// construction stops once master has more states than that, and returns
// false; master then holds the states made so far.
bool merge_sets(Dfa& master, const Dfa* rule, LabelMatch match, int state_limit = 0);

}  // namespace morv
