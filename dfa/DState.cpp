#include "dfa/DState.h"

namespace morv {

std::string DState::dump() const {
    return "<State: " + std::to_string(number) + ">\n" + "   <final_state: " + dump_entries(final_state) +
           "   <Table: " + dump_entries(Table);
}

}  // namespace morv
