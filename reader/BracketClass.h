// Reads a bracket expression such as [a-z_] into "LeftP", its members
// separated by "OrP", and "RightP". Inside the brackets blanks are members
// and nothing is skipped; see note [ranges] in BracketClass.cpp.
#pragma once

#include "base/RunState.h"
#include "reader/ParseContext.h"

namespace morv {

// Called after the "[" has been read; consumes up to and including the "]".
void read_bracket(RunState& run, ParseContext& parse);

}  // namespace morv
