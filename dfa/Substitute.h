// The character-class substitution: every transition labelled with a class
// name becomes one transition per member of the class, to the same target,
// appended behind the state's other transitions. Final marks and state
// numbers stay; a state may then hold one label twice until the reorganisation.
#pragma once

#include <string>
#include <vector>

#include "dfa/Dfa.h"
#include "dfa/LabelEntry.h"

namespace morv {

// members: one entry per member, in class order (values are not read).
// Transitions appended here are not examined again, even when a member's
// text equals class_name.
void substitute(const std::string& class_name, const std::vector<LabelEntry>& members, Dfa& master);

}  // namespace morv
