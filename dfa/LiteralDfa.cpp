/*
 * Turns a literal text into a chain of states, one per byte plus an accepting one.
 */
#include "dfa/LiteralDfa.h"

namespace morv {

bool is_chain_literal(const std::string& text) { return !text.empty() && text.find('\0') == std::string::npos; }

std::unique_ptr<Dfa> build_literal_dfa(const std::string& text, int rule_number) {
    auto dfa = std::make_unique<Dfa>();
    const int length = static_cast<int>(text.size());
    dfa->states.reserve(text.size() + 1);
    // For "if", states 0 and 1 lead on i and f to the next state, and state 2 accepts.
    for (int k = 0; k <= length; ++k) {
        DState& state = dfa->append_state(k);
        if (k < length) state.Table.push_back(Label::of_byte(static_cast<unsigned char>(text[k])), k + 1);
        else state.final_state.add(rule_number);
    }
    dfa->Total_dfa = length + 1;
    return dfa;
}

}  // namespace morv
