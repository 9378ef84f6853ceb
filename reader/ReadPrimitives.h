// Character-level reading of the expression text at RunState::column.
// At the end of the text every read returns NUL and leaves the column alone;
// a blank is the space character only (a tab is an ordinary character).
#pragma once

#include "base/RunState.h"
#include "reader/ParseContext.h"

namespace morv {

char next_char(RunState& run, const ParseContext& parse);
// Skips blanks, then reads as next_char.
char next_nonblank(RunState& run, const ParseContext& parse);
// Steps back over the character next_nonblank just returned.
void unread_nonblank(RunState& run, const ParseContext& parse);
void unread_char(RunState& run);

// The next non-blank character, or the next raw one, left unread.
char peek_nonblank(RunState& run, const ParseContext& parse);
char peek_char(RunState& run, const ParseContext& parse);

}  // namespace morv
