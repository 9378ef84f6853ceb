#include "dfa/Dfa.h"

namespace morv {

void Dfa::clear_states() {
    states.clear();
    Total_dfa = 0;
}

DState& Dfa::append_state(int number) {
    states.emplace_back();
    states.back().number = number;
    return states.back();
}

DState* Dfa::find_state(int number) { return const_cast<DState*>(static_cast<const Dfa&>(*this).find_state(number)); }

// States are numbered without gaps, so the state is found by its index; a
// hand-made automaton that breaks the rule is still searched from the front.
const DState* Dfa::find_state(int number) const {
    if (number >= 0 && static_cast<std::size_t>(number) < states.size() &&
        states[static_cast<std::size_t>(number)].number == number)
        return &states[static_cast<std::size_t>(number)];
    for (const DState& state : states)
        if (state.number == number) return &state;
    return nullptr;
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
