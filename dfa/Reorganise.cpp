#include "dfa/Reorganise.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dfa/LabelGroups.h"
#include "dfa/SetMerge.h"

namespace morv {

namespace {

// Under -m: one "." per state of the result, then "\n".
void say_progress(RunState& run, const Dfa& master) {
    if (!run.options.verbose) return;
    run.say_text(std::string(static_cast<std::size_t>(master.Total_dfa), '.'));
    run.say("\n");
}

// The states state 0 reaches, in the order the subset construction numbers
// them (note [state numbering]); empty when some reached state has two
// transitions that count as one label, or a target out of range.
std::vector<int> breadth_first_if_deterministic(const Dfa& master) {
    const std::size_t size = master.states.size();
    std::vector<int> order;
    if (size == 0) return order;
    std::vector<char> seen(size, 0);
    LabelGroups groups(LabelMatch::Byte);
    order.push_back(0);
    seen[0] = 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const DState& state = master.states[static_cast<std::size_t>(order[i])];
        groups.clear();
        for (const LabelEntry& transition : state.Table) {
            int before = groups.size();
            if (groups.group_of(transition.label) != before) return {};
            if (transition.value < 0 || static_cast<std::size_t>(transition.value) >= size) return {};
            if (seen[static_cast<std::size_t>(transition.value)]) continue;
            seen[static_cast<std::size_t>(transition.value)] = 1;
            order.push_back(transition.value);
        }
    }
    return order;
}

// What the subset construction gives a master whose reached states are
// deterministic already: every set is one old state, so the result is the
// old states in breadth-first order, renumbered, each moved and not copied.
bool renumber_if_deterministic(Dfa& master) {
    std::vector<int> order = breadth_first_if_deterministic(master);
    if (order.empty()) return false;
    std::vector<int> new_number(master.states.size(), -1);
    for (std::size_t n = 0; n < order.size(); ++n) new_number[static_cast<std::size_t>(order[n])] = static_cast<int>(n);
    std::vector<DState> renumbered;
    renumbered.reserve(order.size());
    for (std::size_t n = 0; n < order.size(); ++n) {
        renumbered.push_back(std::move(master.states[static_cast<std::size_t>(order[n])]));
        DState& state = renumbered.back();
        state.number = static_cast<int>(n);
        for (std::size_t k = 0; k < state.Table.size(); ++k)
            state.Table.set_value(k, new_number[static_cast<std::size_t>(state.Table.value(k))]);
    }
    master.states = std::move(renumbered);
    master.Total_dfa = static_cast<int>(master.states.size());
    return true;
}

}  // namespace

bool reorganise(RunState& run, Dfa& master, int state_limit) {
    if (!renumber_if_deterministic(master) && !merge_sets(master, nullptr, LabelMatch::Byte, state_limit)) return false;
    say_progress(run, master);
    return true;
}

void merge_numbered(RunState& run, Dfa& master, const Dfa& rule) {
    merge_sets(master, &rule, LabelMatch::Text);
    say_progress(run, master);
}

}  // namespace morv
