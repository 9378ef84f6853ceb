// --max-states N: the run stops (status 2, no output file) once the master
// automaton has more than N states, after the merge of a rule, or while the
// reorganisation builds it, and names the rules whose own automata are largest,
// which is where a specification that blows up usually does.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "compile/RunContext.h"
#include "compile/RunRecord.h"

namespace morv {

// after_rule: the rule just merged; 0 for the finished automaton.
void check_state_limit(RunContext& context, int states, int after_rule);
// The reorganisation stopped at the limit, before the automaton was whole.
[[noreturn]] void state_limit_passed_while_finishing(RunContext& context);

// The built rules with the most states of their own automaton, largest
// first (the earlier rule first among equals), at most count of them.
std::vector<const RuleRecord*> largest_rules(const RunRecord& record, std::size_t count);

// "    rule N PATTERN (line L): S states, T transitions, +G in the master", one line per rule.
void print_largest_rules(std::FILE* out, const RunRecord& record, std::size_t count);

}  // namespace morv
