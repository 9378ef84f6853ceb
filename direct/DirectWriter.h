// Room direct/: --direct, the finished automaton written as C code for the
// scanner of direct code. It may include dfa/ and base/ only.
//
// Writes the automaton of the code (direct/CodeAutomaton.h) as C code for the scanner of direct code
// (--direct), in the place of the state and pair tables: the number of
// states, the information word of each state, the step tables that the
// scanner's slow paths step through, the bit maps of the tests, and the
// states' code in one function, morv_match, or for a large automaton in
// functions of kCodeChunk states each, with the table morv_code of those
// after the first. direct.gen, which follows the action
// function, runs them.
#pragma once

#include <string>
#include <vector>

#include "base/RunState.h"
#include "direct/CodeAutomaton.h"

namespace morv {

// Creates (or empties) file_name in the run's directory of working files; a
// file that cannot be created ends the run with status 1. code: the
// automaton to write (direct/CodeAutomaton.h); quiet[k] is true when rule
// k's action does nothing: the scanner need not call it.
void write_direct_code(RunState& run, const std::string& file_name, const LiteralSplit& code,
                       const std::vector<char>& quiet);

}  // namespace morv
