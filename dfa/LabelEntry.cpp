/*
 * Appends entries to lists and renders a list as text.
 */
#include "dfa/LabelEntry.h"

namespace morv {

void append_entry(LabelList& list, const Label& label, int value) { list.push_back(LabelEntry{label, value}); }

// source must be a different list, since a vector cannot insert its own range.
void append_all(LabelList& list, const LabelList& source) { list.insert(list.end(), source.begin(), source.end()); }

// An entry (a, 3) gives "<a 3> ".
std::string dump_entries(const LabelList& list) {
    std::string text;
    for (const LabelEntry& entry : list) text += "<" + entry.label.text() + " " + std::to_string(entry.value) + "> ";
    return text + "<End Of List>\n";
}

}  // namespace morv
