#include "dfa/LabelEntry.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace morv {

void append_entry(LabelList& list, const std::string& label, int value) { list.push_back(LabelEntry{label, value}); }

void append_unique_value(LabelList& list, int value) {
    bool present = std::any_of(list.begin(), list.end(), [value](const LabelEntry& e) { return e.value == value; });
    if (!present) list.push_back(LabelEntry{std::string(), value});
}

void append_all(LabelList& list, const LabelList& source) { list.insert(list.end(), source.begin(), source.end()); }

LabelEntry pop_front(LabelList& list) {
    LabelEntry first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

bool remove_entry(LabelList& list, const LabelEntry* entry) {
    if (!holds_entry(list, entry)) return false;
    list.erase(list.begin() + (entry - list.data()));
    return true;
}

bool holds_entry(const LabelList& list, const LabelEntry* entry) {
    std::less<const LabelEntry*> before;
    const LabelEntry* begin = list.data();
    return !list.empty() && !before(entry, begin) && before(entry, begin + list.size());
}

std::string dump_entries(const LabelList& list) {
    std::string text;
    for (const LabelEntry& entry : list) text += "<" + entry.label + " " + std::to_string(entry.value) + "> ";
    return text + "<End Of List>\n";
}

}  // namespace morv
