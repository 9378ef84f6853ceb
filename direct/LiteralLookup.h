// Literal rules taken out of the code of a large automaton: a literal
// whose text the automaton also accepts for a later rule R (the literal
// would only win the tie, so every token ends where it ends without it)
// leaves the automaton, and the scanner looks the text of each token of R
// up among those literals (folded as the literal rules are under _NO_CASE).
// The automaton then shrinks to the states of the other rules (a keyword
// language keeps the states of its identifiers, numbers and operators,
// whatever the number of keywords). A literal that fails the check, or
// whose R has an empty action (its tokens are passed over unseen), stays.
#pragma once

#include <string>
#include <vector>

#include "direct/ByteAutomaton.h"

namespace morv {

struct TakenLiteral {
    std::string text;  // as the automaton reads it (upper case under _NO_CASE)
    int rule = 0;      // the literal's rule
    int after = 0;     // the rule R that the automaton accepts the text for
};

struct LiteralSplit {
    std::vector<ByteState> states;  // the automaton without the literals taken out
    std::vector<TakenLiteral> literals;
};

// literal_texts[k]: the pattern of rule k when it is written as a literal
// (as read, before folding), empty for a reference; quiet[k]: rule k's
// action is empty. Leaves states as they are where no literal can go.
LiteralSplit take_out_literals(const std::vector<ByteState>& states, const std::vector<std::string>& literal_texts,
                               const std::vector<char>& quiet, bool no_case);

// The generated table of the literals taken out, with its hash (the same
// as morv_look_up's in skeleton/parts/direct_quiet.c); empty for none.
// info[k]: the information word of a token of rule k.
std::string literal_table(const std::vector<TakenLiteral>& literals, const std::vector<unsigned>& info, bool no_case);

}  // namespace morv
