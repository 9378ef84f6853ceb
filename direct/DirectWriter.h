// Room direct/: --direct, the finished automaton written as C code for the
// scanner of direct code. It may include dfa/ and base/ only.
//
// Writes the master automaton as C code for the scanner of direct code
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
#include "dfa/Dfa.h"

namespace morv {

// gcc's time on a function grows faster than its size: an automaton of up to
// kOneFunctionStates states is one function, a larger one is written in
// functions of kCodeChunk states each (a jump from one to another costs a
// call and a return). Measured with gcc 12 -O2 on the keyword languages of
// bench/: one function of 343 states 0.64 s, 622 states 1.26 s, 1 166
// states 2.8 s, 2 703 states 12.9 s; in functions of 200 states 0.47 s at
// 343 states and 3.4 s at 5 099 (100 or 400 states a function: no better).
inline constexpr int kOneFunctionStates = 300;
inline constexpr int kCodeChunk = 200;
// Above this many states the run writes the tables instead, with a note: the
// code would take the C compiler longer than it saves.
inline constexpr int kDirectStateLimit = 50000;

// Creates (or empties) file_name in the run's directory of working files; a
// file that cannot be created ends the run with status 1. quiet[k] is true
// when rule k's action does nothing: the scanner need not call it.
// literal_texts[k]: the pattern of rule k where it is written as a literal,
// empty otherwise; an automaton of more than kOneFunctionStates states takes
// out the literals it can (direct/LiteralLookup.h).
void write_direct_code(RunState& run, const std::string& file_name, const Dfa& master, const std::vector<char>& quiet,
                       const std::vector<std::string>& literal_texts);

}  // namespace morv
