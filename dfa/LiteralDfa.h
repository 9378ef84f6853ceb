// The automaton of a rule written as a literal text, made without a tree: a
// keyword list of thousands of rules spends most of its rule time building
// and dropping the trees of such texts, whose automaton is always a chain.
#pragma once

#include <memory>
#include <string>

#include "dfa/Dfa.h"

namespace morv {

// Whether build_literal_dfa makes the automaton of text: a text of at least
// one byte, none of them NUL (a NUL byte's operand has an empty name).
bool is_chain_literal(const std::string& text);

// States 0 to n for a text of n bytes: state k leads on byte k of the text to
// state k + 1, and state n accepts rule_number. It is the automaton that
// build_rule_dfa makes from the tree of the text's characters (each its own
// position, so no two states join), state for state and label for label.
std::unique_ptr<Dfa> build_literal_dfa(const std::string& text, int rule_number);

}  // namespace morv
