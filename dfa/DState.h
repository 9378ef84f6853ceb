// One state of an automaton: its number, the final marks ("", rule) of every
// rule that accepts in it, in the order they were gathered (repetitions
// kept), and its outgoing transitions (label, target) in Table order, which
// the merge and the table writer keep. The state owns both lists.
#pragma once

#include <string>

#include "dfa/LabelEntry.h"

namespace morv {

struct DState {
    int number = 0;
    LabelList final_state;
    LabelList Table;

    // "<State: n>\n   <final_state: ...   <Table: ..."
    std::string dump() const;
};

}  // namespace morv
