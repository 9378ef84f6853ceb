// Room direct/: --direct, the finished automaton written as C code for the
// scanner of direct code. It may include dfa/ and base/ only.
//
// Writes the master automaton as C code for the scanner of direct code
// (--direct), in the place of the state and pair tables: the number of
// states, the information word of each state, the range tables that the
// scanner's slow paths step through, the bit maps of the tests, and the
// states' code in functions of at most kCodeChunk states each, with the
// table morv_code of those functions. direct.gen, which follows the action
// function, runs them.
#pragma once

#include <string>
#include <vector>

#include "base/RunState.h"
#include "dfa/Dfa.h"

namespace morv {

// States in one function of the code: gcc's time on a function grows faster
// than its size, and a jump from one function to another costs a return.
inline constexpr int kCodeChunk = 200;
// Above this many states the run writes the tables instead, with a note: the
// code would take the C compiler longer than it saves.
inline constexpr int kDirectStateLimit = 50000;

// Creates (or empties) file_name in the run's directory of working files; a
// file that cannot be created ends the run with status 1. quiet[k] is true
// when rule k's action is empty: the scanner need not call it.
void write_direct_code(RunState& run, const std::string& file_name, const Dfa& master, const std::vector<char>& quiet);

}  // namespace morv
