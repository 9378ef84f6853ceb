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

struct ClassMembers {
    std::string name;
    std::vector<LabelEntry> members;  // one entry per member, in class order (values are not read)
};

// Substitutes each class in list order, as that many calls of substitute
// would, in one walk over the states: only the states that hold a class
// label are rebuilt, each once. The names must be distinct.
void substitute_all(const std::vector<ClassMembers>& classes, Dfa& master);

// One class. Transitions appended here are not examined again, even when a
// member's text equals class_name.
void substitute(const std::string& class_name, const std::vector<LabelEntry>& members, Dfa& master);

}  // namespace morv
