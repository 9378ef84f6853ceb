// Writes the master automaton as C text: the state table (accepting rule,
// index of the first pair, number of pairs; one row per state in number order,
// then an all-zero row) and the transition table of (character code, target)
// pairs, or under -h its declaration and a separate data file of pairs.
#pragma once

#include <memory>
#include <string>

#include "base/AtomicOutput.h"
#include "base/OutputFile.h"
#include "base/RunState.h"
#include "dfa/Dfa.h"
#include "dfa/SymbolCode.h"

namespace morv {

// Creates (or empties) file_name in the run's directory of working files;
// the automaton is not changed. Under -h returns the data file, written but
// not yet in place (the caller commits it). A table or data file that cannot
// be created ends the run with status 1, one that cannot be written with 2.
std::unique_ptr<AtomicOutput> writeTables(RunState& run, const std::string& file_name, const Dfa& master);

// The text that writeTables puts into the table file without -h, written to
// out instead (a run whose tables go straight into the generated file).
void write_table_text(OutputFile& out, const Dfa& master, int version);

}  // namespace morv
