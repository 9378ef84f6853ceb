/*
 * Flattens an automaton into a row of 256 next states per state, kDead where there is no move,
 * beside the sorted rule numbers each state accepts. reach() walks that table from state 0 and
 * gives a shortest text for each state it finds, byte_order() deciding between texts of equal
 * length.
 */
#include "driver/ScanTable.h"

#include <algorithm>
#include <cctype>
#include <deque>

#include "dfa/SymbolCode.h"

namespace morv {

namespace {

bool is_lower(int byte) { return byte >= 'a' && byte <= 'z'; }

int rank(int byte) {
    if (byte < 128 && std::isalnum(byte)) return 0;
    if (byte < 128 && std::ispunct(byte)) return 1;
    return 2;
}

}  // namespace

ScanTable::ScanTable(const Dfa& automaton, bool no_case)
    : no_case_(no_case), next_(automaton.states.size() * 256, kDead), rules_(automaton.states.size()) {
    for (std::size_t s = 0; s < automaton.states.size(); ++s) {
        const DState& state = automaton.states[s];
        int* row = &next_[s * 256];
        for (const LabelEntry& pair : state.Table) {
            const int byte = symbolCode(pair.label) & 0xff;
            // The first entry for a byte wins; a later one for the same byte is ignored.
            if (row[byte] == kDead) row[byte] = pair.value;
        }
        // Has to follow the loop above: the finished upper-case cells overwrite the lower-case
        // ones, so 'a' (97) takes the value of 'A' (65).
        if (no_case)
            for (int c = 'a'; c <= 'z'; ++c) row[c] = row[c - 'a' + 'A'];
        for (const LabelEntry& mark : state.final_state) rules_[s].push_back(mark.value);
        // Sorted first because std::unique drops only adjacent duplicates: 5, 2, 5 ends as 2, 5.
        std::sort(rules_[s].begin(), rules_[s].end());
        rules_[s].erase(std::unique(rules_[s].begin(), rules_[s].end()), rules_[s].end());
    }
}

const std::vector<unsigned char>& byte_order() {
    static const std::vector<unsigned char> order = [] {
        std::vector<unsigned char> bytes(256);
        for (int b = 0; b < 256; ++b) bytes[b] = static_cast<unsigned char>(b);
        // Stable, so bytes of equal rank keep ascending order: digits, upper case, lower case,
        // then punctuation, then the rest.
        std::stable_sort(bytes.begin(), bytes.end(),
                         [](unsigned char a, unsigned char b) { return rank(a) < rank(b); });
        return bytes;
    }();
    return order;
}

// Breadth-first from the start state, bytes tried in byte_order(): the first
// text to reach a state is a shortest one, and the first of its length.
std::vector<Reached> reach(const ScanTable& table) {
    std::vector<Reached> reached;
    std::vector<bool> seen(static_cast<std::size_t>(table.states()), false);
    if (table.states() == 0) return reached;
    // State 0 is not marked as seen here, so it is reported only when a non-empty text leads back
    // to it.
    std::deque<Reached> pending{{0, std::string()}};
    while (!pending.empty()) {
        const Reached from = pending.front();
        pending.pop_front();
        for (unsigned char byte : byte_order()) {
            if (table.folds() && is_lower(byte)) continue;  // goes where its upper case goes
            const int to = table.next(from.state, byte);
            if (to == ScanTable::kDead || seen[to]) continue;
            seen[to] = true;
            reached.push_back(Reached{to, from.text + static_cast<char>(byte)});
            pending.push_back(reached.back());
        }
    }
    return reached;
}

}  // namespace morv
