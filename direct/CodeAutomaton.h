// The automaton that --direct writes as code: the master as the scanner of
// direct code sees it (direct/ByteAutomaton.h), less the literal rules an
// automaton of more than kOneFunctionStates states can leave to a lookup
// (direct/LiteralLookup.h). The bound above which the run writes tables
// instead counts these states, not the master's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dfa/Dfa.h"
#include "direct/LiteralLookup.h"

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
// Above this many states in the code the run writes the tables instead, with
// a note: the code would take the C compiler longer than it saves.
inline constexpr int kDirectStateLimit = 50000;

// The code's automaton and the literals it leaves to the lookup; none when
// even the fewest states it can keep are more than kDirectStateLimit (the
// master is then not built again for the scanner of direct code).
// quiet[k]: rule k's action does nothing; literal_texts[k]: the pattern of
// rule k where it is written as a literal, empty otherwise.
std::optional<LiteralSplit> code_automaton(const Dfa& master, const std::vector<char>& quiet,
                                           const std::vector<std::string>& literal_texts, bool no_case);

}  // namespace morv
