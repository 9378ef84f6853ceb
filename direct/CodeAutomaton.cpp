#include "direct/CodeAutomaton.h"

#include "direct/ByteAutomaton.h"

namespace morv {

namespace {

// The fewest states the code of master can keep, near enough: every state
// of the master but those on the paths of the literal rules (a literal of n
// bytes, written in at least n characters, owns at most n states past the
// start), which are all the lookup takes out.
long long fewest_code_states(const Dfa& master, const std::vector<std::string>& literal_texts) {
    long long states = master.Total_dfa;
    for (const std::string& text : literal_texts) states -= static_cast<long long>(text.size());
    return states;
}

}  // namespace

std::optional<LiteralSplit> code_automaton(const Dfa& master, const std::vector<char>& quiet,
                                           const std::vector<std::string>& literal_texts, bool no_case) {
    if (fewest_code_states(master, literal_texts) > kDirectStateLimit) return std::nullopt;
    LiteralSplit split;
    split.states = byte_automaton(master, no_case);
    // A small automaton keeps its literals: its code walks them faster than a lookup.
    if (split.states.size() > static_cast<std::size_t>(kOneFunctionStates))
        split = take_out_literals(split.states, literal_texts, quiet, no_case);
    return split;
}

}  // namespace morv
