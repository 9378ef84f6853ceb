// --try INPUT: scans INPUT in-process with the finished automaton exactly as
// the generated scanner does, and prints the listing of its default main
// function. An action of the form return "X"; gives the value X, an empty
// one skips the token, any other is shown as the rule's number and pattern.
#pragma once

#include <cstdio>
#include <string>

#include "dfa/Dfa.h"
#include "compile/RunRecord.h"

namespace morv {

// What the listing shows for a rule's tokens: the value X of an action
// return "X"; (X without quotes or backslashes), nothing for an action of
// blanks and semicolons only, else <rule N PATTERN>.
struct TryValue {
    bool skips = false;  // the action does nothing: the token is skipped
    std::string text;    // what the listing shows otherwise
};
TryValue try_value(const RuleRecord& rule);

// INPUT "-" is standard input. Returns 0, or 1 after the default main's
// message when INPUT cannot be opened or read.
int try_scan(const std::string& input, const Dfa& master, const RunRecord& record, bool no_case, std::FILE* out,
             std::FILE* err);

}  // namespace morv
