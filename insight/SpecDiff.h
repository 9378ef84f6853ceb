// --diff: whether two scanners split some input into different tokens, or
// give a token a different action, and a shortest such input.
//
// The longest match makes a token's end depend on input arbitrarily far
// ahead, so the search runs over a product automaton that guesses, at each
// accepting state, whether the token ends there, and carries the guesses as
// obligations that the rest of the input must keep: a token that goes on
// must still reach an accepting state, and a token that ended must not (the
// set of states its walk would be in, per side). A guess that the input
// breaks dies; so every path that survives follows both scanners exactly,
// and a breadth-first search over the product's states finds a shortest
// input on which they part, or proves that there is none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "insight/ScanTable.h"

namespace morv {

// One scanner as the search sees it: its table and, per rule number, the
// number of the rule's action text (equal texts, equal numbers).
struct DiffSide {
    const ScanTable& table;
    std::vector<int> action;  // action[rule]; index 0 is not used
};

// The action number that stands for a byte no token starts with.
constexpr int kUnexpectedByte = -1;

struct DiffAnswer {
    enum class Kind { Equal, Differs, Undecided };
    Kind kind = Kind::Equal;
    std::string input;       // Differs: a shortest input on which they part
    int searched = 0;        // Undecided: no input up to this length parts them
    std::size_t states = 0;  // product states the search made
};

// Searches until it has made state_limit product states; past that it
// answers Undecided.
DiffAnswer find_difference(const DiffSide& a, const DiffSide& b, std::size_t state_limit);

// The bytes that both tables treat alike in every state form one class;
// returns one byte per class, each the first of its class in byte_order().
std::vector<unsigned char> class_representatives(const ScanTable& a, const ScanTable& b);

}  // namespace morv
