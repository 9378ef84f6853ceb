// Room compile/: the rule step below the run and its tools: the run context,
// the rule compiler that builds the master automaton, and the record of what
// the run saw. It may include base/, reader/, retree/, dfa/ and output/.
//
// Everything one generation shares: the run state (options, line and
// column, message streams, exit status), the regular definitions and the
// expression reader's context. run() makes a fresh one for every run and
// calls it `context`; the fields are `run`, `definitions` and `parse` wherever
// they are handed on.
#pragma once

#include "base/RunState.h"
#include "reader/ParseContext.h"
#include "reader/RegDef.h"

namespace morv {

class RunRecord;

struct RunContext {
    explicit RunContext(std::FILE* messages = stdout, std::FILE* errors = stderr) : run(messages, errors) {}

    // See RunState for who writes which of its fields.
    RunState run;
    // Grows by one per definition line (RuleCompiler::define through
    // add_definition); read by the rule step and finish.
    RegDef_List definitions;
    // Set up afresh for each definition by add_definition; a literal rule
    // points its tokens at a list of its own for the time it is read
    // (RuleCompiler::literal_tokens).
    ParseContext parse;
    RunRecord* record = nullptr;  // what the driver's tools read afterwards, when kept
};

}  // namespace morv
