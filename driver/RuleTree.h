// The tree of one rule as the run builds it: the working sequence of the
// rule's tokens goes to the trace file "regular.tmp" before the parse, and
// the file is removed after it unless -k keeps the temporary files.
#pragma once

#include <memory>

#include "base/RunState.h"
#include "base/StringList.h"
#include "retree/ReTree.h"

namespace morv {

// A trace file that cannot be removed gives
// "[MORV] Error deteting regular tree temporary file\n" and the build goes on.
std::unique_ptr<ReTree> build_rule_tree(RunState& run, const StringList& tokens);

}  // namespace morv
