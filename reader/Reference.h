// Reads a reference "{name}" to an earlier definition: a class definition
// stays one token holding its name, an expression definition is copied in.
// Both record the class names they bring into parse.class_names.
#pragma once

#include "base/RunState.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"

namespace morv {

// Called after the "{" has been read; consumes up to and including the "}".
void read_reference(RunState& run, ParseContext& parse, const RegDef_List& defs);

}  // namespace morv
