/*
 * Maintains an automaton's list of states and renders it as text; the state count is a separate
 * field, which clear_states resets together with the list.
 */
#include "dfa/Dfa.h"

namespace morv {

void Dfa::clear_states() {
    states.clear();
    Total_dfa = 0;
}

DState& Dfa::append_state(int number) {
    // The returned reference lasts only until the next append, which may move the states.
    states.emplace_back();
    states.back().number = number;
    return states.back();
}

int Dfa::pair_count() const {
    int pairs = 0;
    for (const DState& state : states) pairs += static_cast<int>(state.Table.size());
    return pairs;
}

std::string Dfa::dump() const {
    std::string text = "Total_dfa: " + std::to_string(Total_dfa) + "\n";
    for (const DState& state : states) text += state.dump();
    return text;
}

std::string Dfa::dump_states() const {
    std::string text = "<DFA Table>\n";
    for (const DState& state : states) text += state.dump();
    return text;
}

}  // namespace morv
