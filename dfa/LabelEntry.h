// One (label, value) pair, the element of every list of the automaton
// builder: a transition (symbol, target state), a final mark ("", rule) or a
// member of a character class (character, 0). Lists of entries are vectors in
// insertion order; the operations below are the ones the builder shares.
#pragma once

#include <string>
#include <vector>

namespace morv {

struct LabelEntry {
    std::string label;
    int value;
};

using LabelList = std::vector<LabelEntry>;

// A new entry with its own copy of label at the end.
void append_entry(LabelList& list, const std::string& label, int value);
// Appends ("", value) unless an entry with that value is present (labels do not count).
void append_unique_value(LabelList& list, int value);
// Copies of every entry of source at the end, in source's order.
void append_all(LabelList& list, const LabelList& source);
// The first entry, removed; the list must not be empty.
LabelEntry pop_front(LabelList& list);
// Removes the given entry (by identity); false when it is not in the list.
bool remove_entry(LabelList& list, const LabelEntry* entry);
// True when the given entry (by identity) is one of the list's.
bool holds_entry(const LabelList& list, const LabelEntry* entry);

// "<label value> " per entry, then "<End Of List>\n".
std::string dump_entries(const LabelList& list);

}  // namespace morv
