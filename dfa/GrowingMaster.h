// The master automaton while rules are still being merged, without the
// breadth-first renumbering of the numbered merge: note [deferred numbering].
// A merge touches only the states where the rule is still alive, so merging
// thousands of rules costs what the rules cost, not rules times the master.
#pragma once

#include "dfa/Dfa.h"
#include "dfa/ProgressCount.h"

namespace morv {

// Note [deferred numbering]: a merge's result depends on the master only
// through its graph (which states there are, each state's Table in order,
// its final marks), never on the state numbers, and so does the class
// substitution and the reorganisation, which numbers its result afresh from
// the start state. A master that is the same graph as the one the numbered
// merges give, under other numbers and beside states no longer reachable,
// therefore leads to exactly the same tables. GrowingMaster keeps such a
// master: each old state that the new master reaches on its own stays where
// it is, and only the states that stand for a master state together with a
// rule state, or for a rule state alone, are added.
class GrowingMaster {
public:
    // Merges a deterministic rule automaton (as build_rule_dfa gives).
    void merge(const Dfa& rule);
    // The master's states still reached, the start state at number 0 and the
    // others in number order behind it, ready for the class substitution and
    // the reorganisation; the GrowingMaster is left empty.
    Dfa take();

    // The number of dots -m prints after this merge: the states that the
    // start state reaches, as many as the numbered merges would have given.
    int progress_count() const { return dfa_.states.empty() ? 0 : progress_.count(); }

private:
    Dfa dfa_;
    int start_ = 0;
    ProgressCount progress_;  // for -m only, and for the states no longer reached
    std::vector<char> lost_;  // 1 for each state progress_ found out of reach
};

}  // namespace morv
