#include "direct/ByteAutomaton.h"

#include <algorithm>

#include "dfa/SymbolCode.h"

namespace morv {

namespace {

// Where each byte leads from each state, in the master's numbers: the first
// pair of a byte wins, then the lower-case letters copy the upper-case ones.
std::vector<std::array<int, 256>> byte_rows(const Dfa& master, bool no_case) {
    std::vector<std::array<int, 256>> rows(master.states.size());
    for (std::size_t s = 0; s < master.states.size(); ++s) {
        rows[s].fill(-1);
        for (const LabelEntry& transition : master.states[s].Table) {
            int byte = symbolCode(transition.label) & 255;
            if (rows[s][byte] < 0) rows[s][byte] = transition.value;
        }
        if (no_case)
            for (int c = 'a'; c <= 'z'; ++c) rows[s][c] = rows[s][c - 'a' + 'A'];
    }
    return rows;
}

// Depth first from state 0, bytes in order; states no path reaches follow.
std::vector<int> depth_first(const std::vector<std::array<int, 256>>& rows) {
    std::vector<int> order, stack{0};
    std::vector<char> seen(rows.size(), 0);
    seen[0] = 1;
    while (!stack.empty()) {
        int s = stack.back();
        stack.pop_back();
        order.push_back(s);
        for (int c = 255; c >= 0; --c) {
            int to = rows[s][c];
            if (to >= 0 && !seen[to]) {
                seen[to] = 1;
                stack.push_back(to);
            }
        }
    }
    for (std::size_t s = 0; s < rows.size(); ++s)
        if (!seen[s]) order.push_back(static_cast<int>(s));
    return order;
}

// Every state that a path reaches through a line feed.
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

}  // namespace

std::vector<ByteState> byte_automaton(const Dfa& master, bool no_case) {
    if (master.states.empty()) {
        std::vector<ByteState> start(1);
        start[0].next.fill(-1);
        return start;
    }
    std::vector<std::array<int, 256>> rows = byte_rows(master, no_case);
    std::vector<int> order = depth_first(rows), code(rows.size());
    for (std::size_t k = 0; k < order.size(); ++k) code[order[k]] = static_cast<int>(k);
    std::vector<ByteState> states(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        ByteState& state = states[k];
        state.rule = master.states[order[k]].final_state.lowest();
        for (int c = 0; c < 256; ++c) {
            int to = rows[order[k]][c];
            state.next[c] = to < 0 ? -1 : code[to];
            state.exits = state.exits || to >= 0;
        }
    }
    mark_line_feeds(states);
    return states;
}

}  // namespace morv
