// The automaton of one rule, built from the rule's expression tree by the
// subset construction over positions: a state stands for a set of positions,
// and accepts for the rule, with the mark ("", rule), when the set holds the
// tree's end marker. States are numbered as note [state numbering] says.
#pragma once

#include <memory>

#include "dfa/Dfa.h"
#include "retree/ReTree.h"

namespace morv {

// The tree is only read. A tree without a root gives one non-accepting state
// without transitions.
std::unique_ptr<Dfa> build_rule_dfa(const ReTree& tree, int rule_number);

}  // namespace morv
