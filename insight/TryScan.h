// --try INPUT: scans INPUT in-process with the finished automaton exactly as
// the generated scanner does, and prints the listing of its default main
// function, each token as soon as the bytes that end it have arrived. An
// action of the form return "X"; gives the value X; a quiet one
// (base/QuietAction.h: surely returning nothing) skips the token; any other
// is shown as the rule's number and pattern.
#pragma once

#include <cstdio>
#include <string>

#include "compile/RunRecord.h"
#include "dfa/Dfa.h"

namespace morv {

// What the listing shows for a rule's tokens: the value X of an action
// return "X"; (X without quotes or backslashes); nothing for a quiet action
// (blanks and semicolons only, return 0; or return NULL;, or one with
// neither the word return nor a call: the scanner then returns 0 for it);
// else <rule N "PATTERN">, the pattern quoted with its quotes and
// backslashes escaped.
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
