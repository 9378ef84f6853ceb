// One (label, value) pair, the element of every list of the automaton
// builder: a transition (symbol, target state), a final mark ("", rule) or a
// member of a character class (character, 0). A state's transitions are kept
// in a LabelList (dfa/LabelList.h); a class's members in a vector of entries.
#pragma once

#include "dfa/Label.h"

namespace morv {

struct LabelEntry {
    Label label;
    int value;
};

}  // namespace morv
