/*
 * Flattens an automaton into rows of 256 targets, so that a lookup is one index, then groups bytes
 * by comparing the columns of those rows. Two bytes share a class when their columns, gathered
 * through every state of every table, are equal.
 */
#include "dfa/ByteTable.h"

#include <algorithm>
#include <map>

#include "dfa/SymbolCode.h"

namespace morv {

ByteTable::ByteTable(const Dfa& automaton, bool no_case)
    : next_(automaton.states.size() * 256, kNone), exits_(automaton.states.size(), false) {
    for (std::size_t s = 0; s < automaton.states.size(); ++s) {
        int* row = &next_[s * 256];
        for (const LabelEntry& pair : automaton.states[s].Table) {
            const int byte = symbolCode(pair.label) & 0xff;
            if (row[byte] == kNone) row[byte] = pair.value;
        }
        // Folding comes after the pairs are in and before exits_ is worked out: a state whose only
        // pair is on 'a' loses it to the empty 'A' and then has no exit.
        if (no_case)
            for (int c = 'a'; c <= 'z'; ++c) row[c] = row[c - 'a' + 'A'];
        exits_[s] = std::any_of(row, row + 256, [](int to) { return to != kNone; });
    }
}

std::vector<unsigned char> class_representatives(const std::vector<const ByteTable*>& tables,
                                                 const std::vector<unsigned char>& order) {
    std::size_t states = 0;
    for (const ByteTable* table : tables) states += static_cast<std::size_t>(table->size());
    std::map<std::vector<int>, int> classes;
    std::vector<unsigned char> first;
    for (unsigned char byte : order) {
        std::vector<int> column;
        column.reserve(states);
        for (const ByteTable* table : tables)
            for (int s = 0; s < table->size(); ++s) column.push_back(table->next(s, byte));
        // Only a column not met before is inserted: columns {1, -1}, {1, -1} and {2, -1} keep the
        // first and third byte.
        if (classes.emplace(std::move(column), static_cast<int>(first.size())).second) first.push_back(byte);
    }
    return first;
}

int byte_classes(const ByteTable& table) {
    std::vector<unsigned char> every_byte(256);
    for (int b = 0; b < 256; ++b) every_byte[b] = static_cast<unsigned char>(b);
    return static_cast<int>(class_representatives({&table}, every_byte).size());
}

}  // namespace morv
