// One state of an automaton: its number, the numbers of the rules that
// accept in it (each once, in the order they were gathered), and its
// outgoing transitions (label, target) in Table order, which the merge and
// the table writer keep.
#pragma once

#include <string>

#include "dfa/FinalMarks.h"
#include "dfa/LabelList.h"

namespace morv {

struct DState {
    int number = 0;
    FinalMarks final_state;
    LabelList Table;

    // "<State: n>\n   <final_state: ...   <Table: ..."
    std::string dump() const;
};

}  // namespace morv
