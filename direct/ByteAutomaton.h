// The master automaton as the scanner of direct code sees it: for every
// state where each of the 256 bytes leads (dfa/ByteTable.h: under _NO_CASE
// the letters a to z lead where A to Z do, as the table scanner folds
// them), the rule it accepts, whether a text that ends in it may hold a line
// feed; the states renumbered depth first from the start state, so that the
// states of one keyword's path stand together in the code.
#pragma once

#include <array>
#include <vector>

#include "dfa/Dfa.h"

namespace morv {

struct ByteState {
    int rule = 0;               // the accepting rule, 0 for none
    bool line_feeds = false;    // some path from the start state to it crosses a line feed
    bool exits = false;         // it has a transition at all
    std::array<int, 256> next;  // the target's code number, -1 for none
    std::vector<int> marks;     // every rule that accepts there, the lowest first
};

// states[0] is the start state; every state of the master is there once.
std::vector<ByteState> byte_automaton(const Dfa& master, bool no_case);

// Depth first from state 0, bytes in order, through next(s, c) (-1 for
// none) of count states; the states no path reaches follow.
template <typename Next>
std::vector<int> depth_first(int count, Next next) {
    std::vector<int> order, stack{0};
    std::vector<char> seen(static_cast<std::size_t>(count), 0);
    seen[0] = 1;
    while (!stack.empty()) {
        int s = stack.back();
        stack.pop_back();
        order.push_back(s);
        for (int c = 255; c >= 0; --c) {
            int to = next(s, c);
            if (to >= 0 && !seen[to]) {
                seen[to] = 1;
                stack.push_back(to);
            }
        }
    }
    for (std::size_t s = 0; s < seen.size(); ++s)
        if (!seen[s]) order.push_back(static_cast<int>(s));
    return order;
}

// Marks every state that a path reaches through a line feed.
void mark_line_feeds(std::vector<ByteState>& states);

}  // namespace morv
