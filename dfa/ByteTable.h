// A finished automaton as a scanner reads it, one byte at a time: for every
// state, where each of the 256 bytes leads. A transition's byte is its
// label's code (dfa/SymbolCode.h) taken as unsigned; of two pairs on one
// byte the first wins, as in the scanner's walk. Under default folding
// (no_case) the letters a to z lead where A to Z lead, whatever pairs the
// lower-case letters have themselves. Also the classes of bytes that tables
// treat alike.
#pragma once

#include <cstddef>
#include <vector>

#include "dfa/Dfa.h"

namespace morv {

class ByteTable {
public:
    static constexpr int kNone = -1;

    ByteTable(const Dfa& automaton, bool no_case);

    // The target of the byte in the state, in the automaton's numbers; kNone
    // for none.
    int next(int state, unsigned char byte) const { return next_[static_cast<std::size_t>(state) * 256 + byte]; }
    // Whether any byte leads on from the state.
    bool exits(int state) const { return exits_[state]; }
    int size() const { return static_cast<int>(exits_.size()); }

private:
    std::vector<int> next_;
    std::vector<bool> exits_;
};

// Bytes that every state of every table sends to one target (per table)
// form a class. Returns one byte per class, the first of its class in order,
// which lists each of the 256 bytes once.
std::vector<unsigned char> class_representatives(const std::vector<const ByteTable*>& tables,
                                                 const std::vector<unsigned char>& order);

// The number of byte classes of one table.
int byte_classes(const ByteTable& table);

}  // namespace morv
