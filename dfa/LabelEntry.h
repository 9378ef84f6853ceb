// One (label, value) pair, the element of every list of the automaton
// builder: a transition (symbol, target state), a final mark ("", rule) or a
// member of a character class (character, 0). Lists of entries are vectors in
// insertion order; the operations below are the ones the builder shares.
#pragma once

#include <string>
#include <vector>

#include "dfa/Label.h"

namespace morv {

struct LabelEntry {
    Label label;
    int value;
};

using LabelList = std::vector<LabelEntry>;

// A new entry at the end, sharing label's text.
void append_entry(LabelList& list, const Label& label, int value);
// Copies of every entry of source at the end, in source's order.
void append_all(LabelList& list, const LabelList& source);

// "<label value> " per entry, then "<End Of List>\n".
std::string dump_entries(const LabelList& list);

}  // namespace morv
