// --examples: one line per rule, in rule order, RULE<tab>PATTERN<tab>TEXT,
// where TEXT is a shortest text that the scanner takes as one token of that
// rule when it is the whole input, written as the token listing writes text,
// or "none: " and the reason there is no such text.
#pragma once

#include <cstdio>
#include <vector>

#include "insight/RuleVerdicts.h"
#include "compile/RunRecord.h"

namespace morv {

void print_rule_examples(std::FILE* out, const RunRecord& record, const std::vector<RuleVerdict>& verdicts);

}  // namespace morv
