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
};

// states[0] is the start state; every state of the master is there once.
std::vector<ByteState> byte_automaton(const Dfa& master, bool no_case);

}  // namespace morv
