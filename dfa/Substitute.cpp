#include "dfa/Substitute.h"

#include <utility>

namespace morv {

namespace {

// The state's other transitions keep their order; behind them come the
// members of each class transition, class transitions in Table order.
void substitute_state(const std::string& class_name, const std::vector<LabelEntry>& members, DState& state) {
    LabelList kept;
    LabelList appended;
    for (LabelEntry& transition : state.Table) {
        if (transition.label != class_name) {
            kept.push_back(std::move(transition));
            continue;
        }
        for (const LabelEntry& member : members) append_entry(appended, member.label, transition.value);
    }
    for (LabelEntry& transition : appended) kept.push_back(std::move(transition));
    state.Table = std::move(kept);
}

bool has_label(const DState& state, const std::string& label) {
    for (const LabelEntry& transition : state.Table)
        if (transition.label == label) return true;
    return false;
}

}  // namespace

void substitute(const std::string& class_name, const std::vector<LabelEntry>& members, Dfa& master) {
    for (DState& state : master.states)
        if (has_label(state, class_name)) substitute_state(class_name, members, state);
}

}  // namespace morv
