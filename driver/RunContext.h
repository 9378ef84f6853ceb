// Everything one generation shares: the run state (options, line and
// column, message stream, exit status), the regular definitions and the
// expression reader's context. run() makes a fresh one for every run.
#pragma once

#include "base/RunState.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"

namespace morv {

class RunRecord;

struct RunContext {
    explicit RunContext(std::FILE* messages = stdout) : state(messages) {}

    RunState state;
    RegDef_List definitions;
    ParseContext parse;
    RunRecord* record = nullptr;  // what the driver's tools read afterwards, when kept
};

}  // namespace morv
