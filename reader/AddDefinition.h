// Room reader/: the definitions section and the expression language, read
// into token lists (the definition list, bracket classes and their members,
// references, postfix operators). It may include base/ only.
//
// Turns one line of the definitions section into a RegDef at the end of
// the list: the first word is its name, the rest of the line its expression.
// Errors in the expression are reported and the definition is still made
// from the tokens read; a name defined before is not checked.
#pragma once

#include <cstddef>
#include <string>

#include "base/RunState.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"

namespace morv {

// The most tokens one expression may hold. Definitions that each use the one
// before twice double their length line by line; such an expression ends
// the run with status 2 once it passes this, before any tree of it is built
// (docs/guide.md gives what a run near the limit takes).
inline constexpr std::size_t kLongestExpression = 3000000;

// An expression longer than kLongestExpression gives "[MORV] Error:
// expression of NAME is longer than LIMIT tokens at line L" and status 2.
void add_definition(RunState& run, ParseContext& parse, RegDef_List& defs, const std::string& first_word,
                    const std::string& rest);

}  // namespace morv
