// What the generated scanner's INIT_LEXER makes of the tables of a finished
// automaton, measured by the skeleton's own code (insight/PackedTables.h),
// and whether a generated file holds the skeleton that code came from.
#pragma once

#include <optional>
#include <string>

#include "dfa/Dfa.h"
#include "insight/PackedTables.h"

namespace morv {

// The state and pair tables as the table writer writes them, packed; none
// when the packing fails (no memory).
std::optional<morv_packed_tables> packed_tables(const Dfa& master, bool no_case);

// Whether the file holds the scanner skeleton built into morv, byte for
// byte: only then are packed_tables the figures of its scanner.
bool holds_built_in_skeleton(const std::string& file_name);

}  // namespace morv
