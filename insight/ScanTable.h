// A finished automaton as the generated scanner follows it: the next state
// for every state and input byte (dfa/ByteTable.h) and, per state, the rule
// it takes there (the lowest that accepts). Also the shortest texts that
// lead to each state, for the tools that name a text per rule.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dfa/ByteTable.h"
#include "dfa/Dfa.h"

namespace morv {

class ScanTable {
public:
    static constexpr int kDead = ByteTable::kNone;

    ScanTable(const Dfa& automaton, bool no_case);

    int next(int state, unsigned char byte) const { return bytes_.next(state, byte); }
    // The rule the scanner takes in the state, 0 when none accepts there.
    int accepted(int state) const { return accepted_[state]; }
    // Whether any byte leads on from the state: a token that reaches a
    // state without one ends there, without waiting for more input.
    bool exits(int state) const { return bytes_.exits(state); }
    int size() const { return bytes_.size(); }
    const ByteTable& bytes() const { return bytes_; }

private:
    ByteTable bytes_;
    std::vector<int> accepted_;
};

// The longest text from start that the scanner takes as one token: its
// length and rule, (0, 0) when no text of at least one byte is accepted.
std::pair<std::size_t, int> longest_match(const ScanTable& table, const std::string& text, std::size_t start);

// A state reached by the text of the entry at index parent (-1: the empty
// text) followed by one byte: the texts share their beginnings, so a long
// chain of states costs one entry each, not a text each.
struct Reached {
    int state;
    int parent;
    char byte;
};

// Every state that a text of at least one byte leads the scanner to from the
// start state, with a shortest such text, shortest texts first. Among texts
// of one length the first in byte_order() is taken, so letters and digits
// come before punctuation, and punctuation before the other bytes.
// Works on the automaton's transitions, not on a table of every byte.
std::vector<Reached> reach(const Dfa& automaton, bool no_case);

// The text of reached[index].
std::string reached_text(const std::vector<Reached>& reached, int index);

// The 256 bytes in the order shortest_texts tries them.
const std::vector<unsigned char>& byte_order();

}  // namespace morv
