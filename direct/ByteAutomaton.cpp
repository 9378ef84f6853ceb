#include "direct/ByteAutomaton.h"

#include <algorithm>

#include "dfa/ByteTable.h"

namespace morv {

void mark_line_feeds(std::vector<ByteState>& states) {
    std::vector<int> stack;
    for (const ByteState& state : states) {
        int to = state.next['\n'];
        if (to >= 0 && !states[to].line_feeds) {
            states[to].line_feeds = true;
            stack.push_back(to);
        }
    }
    while (!stack.empty()) {
        const ByteState& state = states[stack.back()];
        stack.pop_back();
        for (int to : state.next) {
            if (to >= 0 && !states[to].line_feeds) {
                states[to].line_feeds = true;
                stack.push_back(to);
            }
        }
    }
}

std::vector<ByteState> byte_automaton(const Dfa& master, bool no_case) {
    if (master.states.empty()) {
        std::vector<ByteState> start(1);
        start[0].next.fill(-1);
        return start;
    }
    const ByteTable table(master, no_case);
    std::vector<int> order =
        depth_first(table.size(), [&table](int s, int c) { return table.next(s, static_cast<unsigned char>(c)); });
    std::vector<int> code(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) code[order[k]] = static_cast<int>(k);
    std::vector<ByteState> states(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        ByteState& state = states[k];
        state.rule = master.states[order[k]].final_state.lowest();
        state.marks = master.states[order[k]].final_state.numbers();
        std::sort(state.marks.begin(), state.marks.end());
        state.exits = table.exits(order[k]);
        for (int c = 0; c < 256; ++c) {
            int to = table.next(order[k], static_cast<unsigned char>(c));
            state.next[c] = to < 0 ? -1 : code[to];
        }
    }
    mark_line_feeds(states);
    return states;
}

}  // namespace morv
