// Writes the master automaton as C text: the state table (accepting rule,
// index of the first pair, number of pairs; one row per state in number order,
// then an all-zero row) and the transition table of (character code, target)
// pairs, or under -h its declaration and a separate data file of pairs.
#pragma once

#include <string>

#include "base/RunState.h"
#include "dfa/Dfa.h"
#include "dfa/SymbolCode.h"

namespace morv {

// Creates (or empties) file_name; the automaton is not changed. A table or
// data file that cannot be created ends the run with status 1.
void writeTables(RunState& run, const std::string& file_name, const Dfa& master);

}  // namespace morv
