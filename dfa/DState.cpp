#include "dfa/DState.h"

namespace morv {

// The marks as a list of entries with empty labels: "< 3> <End Of List>\n".
std::string DState::dump() const {
    LabelList marks;
    for (int rule : final_state.numbers()) marks.push_back(LabelEntry{std::string(), rule});
    return "<State: " + std::to_string(number) + ">\n" + "   <final_state: " + dump_entries(marks) +
           "   <Table: " + dump_entries(Table);
}

}  // namespace morv
