// The tree of one rule as the run builds it. Under -k the working sequence
// of the rule's tokens goes to the trace file "regular.tmp" before the parse,
// so the kept file holds the last rule's; without -k no trace is written.
#pragma once

#include <memory>

#include "base/RunState.h"
#include "base/StringList.h"
#include "base/TokenList.h"
#include "retree/ReTree.h"

namespace morv {

// A trace file that cannot be written is skipped and the build goes on.
std::unique_ptr<ReTree> build_rule_tree(RunState& run, const TokenList& tokens);
std::unique_ptr<ReTree> build_rule_tree(RunState& run, const StringList& tokens);

}  // namespace morv
