// --graph FILE.dot: an automaton in Graphviz DOT. The start state is marked
// by an arrow from a point, accepting states are double circles labelled
// with the rule that wins there, and all transitions from one state to
// another are one edge, labelled with their bytes as ranges and single
// bytes (a-z 0-9 \n; "-" itself as \-, a blank as \x20). Under default
// folding the transitions on a to z, which never fire, are a dashed edge.
#pragma once

#include <string>
#include <vector>

#include "base/RunState.h"
#include "dfa/Dfa.h"
#include "compile/RunRecord.h"

namespace morv {

// Writes the automaton to the file; false when the file cannot be written.
// Labels that are one of class_names (in a rule's own automaton, before the
// classes are replaced by their members) are drawn as {name}.
bool write_dot_graph(const std::string& file, const Dfa& automaton, const RunRecord& record, bool no_case,
                     const std::vector<std::string>& class_names = {});

// The label of a set of bytes: each run of three or more as FIRST-LAST, every
// other byte by itself, separated by blanks, in byte order.
std::string byte_set_label(const std::vector<bool>& bytes);

}  // namespace morv
