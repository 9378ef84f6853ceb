// A deterministic automaton: its states in number order (state n is
// states[n]; 0 is the start state) and Total_dfa, the number of states and
// the number the next new state receives. Owns its states.
// Note [state numbering]: the rule automaton builder and the subset
// construction over old states (the reorganisation, and the numbered merge
// that the tests compare with) number states breadth-first in the order of
// discovery and keep every list in insertion order; the written tables
// depend on both. GrowingMaster does not renumber: its old states keep their
// numbers and the states it adds follow in queue order (note [deferred
// numbering]), and take() numbers the states still reached afresh. Only the
// reorganisation's numbers reach the tables.
#pragma once

#include <string>
#include <vector>

#include "dfa/DState.h"

namespace morv {

struct Dfa {
    std::vector<DState> states;
    int Total_dfa = 0;

    // Destroys every state and sets Total_dfa to 0; the automaton stays usable.
    void clear_states();
    // A new state with the given number and empty lists at the end of states;
    // the caller keeps Total_dfa in step.
    DState& append_state(int number);

    // The transitions of every state, each once: the rows of the pair table.
    int pair_count() const;

    // "Total_dfa: n\n", then each state's dump.
    std::string dump() const;
    // "<DFA Table>\n", then each state's dump.
    std::string dump_states() const;
};

}  // namespace morv
