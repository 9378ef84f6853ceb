// Turns one line of the definitions section into a RegDef at the end of
// the list: the first word is its name, the rest of the line its expression.
// Errors in the expression are reported and the definition is still made
// from the tokens read; a name defined before is not checked.
#pragma once

#include <string>

#include "base/RunState.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"

namespace morv {

void add_definition(RunState& run, ParseContext& parse, RegDef_List& defs, const std::string& first_word,
                    const std::string& rest);

}  // namespace morv
