/*
 * Turns the master automaton into a vector of ByteState whose index is the state's new number. The
 * states are first put in order by a walk from state 0, then that order is inverted so that
 * targets can be translated, and last the line feed marks are spread over the finished
 * transitions.
 */
#include "direct/ByteAutomaton.h"

#include "dfa/ByteTable.h"

namespace morv {

namespace {

// Depth first from state 0, bytes in order; states no path reaches follow.
std::vector<int> depth_first(const ByteTable& table) {
    std::vector<int> order, stack{0};
    std::vector<char> seen(static_cast<std::size_t>(table.size()), 0);
    seen[0] = 1;
    while (!stack.empty()) {
        int s = stack.back();
        stack.pop_back();
        order.push_back(s);
        // Pushed from 255 down, so the target of the lowest byte is popped first; a target that
        // several bytes share takes the place of the highest.
        for (int c = 255; c >= 0; --c) {
            int to = table.next(s, static_cast<unsigned char>(c));
            if (to >= 0 && !seen[to]) {
                // Marked when pushed, not when popped, so no state is on the stack twice.
                seen[to] = 1;
                stack.push_back(to);
            }
        }
    }
    for (std::size_t s = 0; s < seen.size(); ++s)
        if (!seen[s]) order.push_back(static_cast<int>(s));
    return order;
}

// Every state that a path reaches through a line feed.
void mark_line_feeds(std::vector<ByteState>& states) {
    std::vector<int> stack;
    for (const ByteState& state : states) {
        int to = state.next['\n'];
        if (to >= 0 && !states[to].line_feeds) {
            // The mark doubles as the visited flag, which ends the walk on loops.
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

}  // namespace

std::vector<ByteState> byte_automaton(const Dfa& master, bool no_case) {
    // depth_first needs a state 0, so an empty master gives one state without transitions.
    if (master.states.empty()) {
        std::vector<ByteState> start(1);
        start[0].next.fill(-1);
        return start;
    }
    const ByteTable table(master, no_case);
    std::vector<int> order = depth_first(table), code(order.size());
    // The inverse of order: with order 0, 3, 1, 2, code[3] is 1.
    for (std::size_t k = 0; k < order.size(); ++k) code[order[k]] = static_cast<int>(k);
    std::vector<ByteState> states(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        ByteState& state = states[k];
        state.rule = master.states[order[k]].final_state.lowest();
        state.exits = table.exits(order[k]);
        for (int c = 0; c < 256; ++c) {
            int to = table.next(order[k], static_cast<unsigned char>(c));
            state.next[c] = to < 0 ? -1 : code[to];
        }
    }
    // Needs every next filled in, with new numbers.
    mark_line_feeds(states);
    return states;
}

}  // namespace morv
