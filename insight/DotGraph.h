// --graph FILE.dot: an automaton in Graphviz DOT. The start state is marked
// by an arrow from a point, accepting states are double circles labelled
// with the rule that wins there, and all transitions from one state to
// another are one edge, labelled with their bytes as ranges and single
// bytes (a-z 0-9 \n; "-" itself as \-, a blank as \x20). Under default
// folding the transitions on a to z, which never fire, are a dashed edge, and
// so is a class label whose members are all letters a to z.
#pragma once

#include <string>
#include <vector>

#include "base/RunState.h"
#include "dfa/Dfa.h"
#include "compile/RunRecord.h"

namespace morv {

// The classes that label a rule's own automaton, before they are replaced
// by their members: drawn as {name}.
struct GraphClasses {
    std::vector<std::string> names;
    std::vector<std::string> lower_case_only;  // those whose members are all a to z
};

// The text of the DOT file.
std::string dot_graph_text(const Dfa& automaton, const RunRecord& record, bool no_case,
                           const GraphClasses& classes = {});

// The label of a set of bytes: each run of three or more as FIRST-LAST, every
// other byte by itself, separated by blanks, in byte order.
std::string byte_set_label(const std::vector<bool>& bytes);

}  // namespace morv
