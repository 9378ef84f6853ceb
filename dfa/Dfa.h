// A deterministic automaton: its states in number order (state n is
// states[n]; 0 is the start state) and Total_dfa, the number of states and
// the number the next new state receives. Owns its states.
// Note [state numbering]: every builder numbers states breadth-first in the
// order of discovery and keeps every list in insertion order; the written
// tables depend on both.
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
    // The state with that number, or null.
    DState* find_state(int number);
    const DState* find_state(int number) const;

    // "Total_dfa: n\n", then each state's dump.
    std::string dump() const;
    // "<DFA Table>\n", then each state's dump.
    std::string dump_states() const;
};

}  // namespace morv
