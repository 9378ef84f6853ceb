#include "insight/ScanTable.h"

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
    : bytes_(automaton, no_case), accepted_(automaton.states.size(), 0) {
    for (std::size_t s = 0; s < automaton.states.size(); ++s) accepted_[s] = automaton.states[s].final_state.lowest();
}

std::pair<std::size_t, int> longest_match(const ScanTable& table, const std::string& text, std::size_t start) {
    std::size_t matched = 0;
    int rule = 0;
    int state = 0;
    for (std::size_t n = start; n < text.size(); ++n) {
        state = table.next(state, static_cast<unsigned char>(text[n]));
        if (state == ScanTable::kDead) break;
        if (table.accepted(state) != 0) {
            rule = table.accepted(state);
            matched = n + 1 - start;
        }
    }
    return {matched, rule};
}

const std::vector<unsigned char>& byte_order() {
    static const std::vector<unsigned char> order = [] {
        std::vector<unsigned char> bytes(256);
        for (int b = 0; b < 256; ++b) bytes[b] = static_cast<unsigned char>(b);
        std::stable_sort(bytes.begin(), bytes.end(),
                         [](unsigned char a, unsigned char b) { return rank(a) < rank(b); });
        return bytes;
    }();
    return order;
}

namespace {

// A state's transitions as the scanner takes them (the first pair on a byte),
// in byte_order(), without the letters a to z under folding: they go where
// their upper case goes.
std::vector<std::pair<int, int>> ordered_exits(const DState& state, bool no_case) {
    static const std::vector<int> position = [] {
        std::vector<int> at(256);
        for (int i = 0; i < 256; ++i) at[byte_order()[i]] = i;
        return at;
    }();
    std::vector<std::pair<int, int>> exits;  // (position in byte_order, target)
    std::vector<bool> seen(256, false);
    for (const LabelEntry& pair : state.Table) {
        const int byte = symbolCode(pair.label) & 0xff;
        if (seen[byte]) continue;
        seen[byte] = true;
        if (!(no_case && is_lower(byte))) exits.emplace_back(position[byte], pair.value);
    }
    std::sort(exits.begin(), exits.end());
    return exits;
}

}  // namespace

// Breadth-first from the start state, bytes tried in byte_order(): the first
// text to reach a state is a shortest one, and the first of its length.
std::vector<Reached> reach(const Dfa& automaton, bool no_case) {
    std::vector<Reached> reached;
    std::vector<bool> seen(automaton.states.size(), false);
    if (automaton.states.empty()) return reached;
    std::deque<std::pair<int, int>> pending{{0, -1}};  // a state and the index of its Reached
    while (!pending.empty()) {
        const auto [state, index] = pending.front();
        pending.pop_front();
        for (const auto& [position, to] : ordered_exits(automaton.states[state], no_case)) {
            if (seen[to]) continue;
            seen[to] = true;
            reached.push_back(Reached{to, index, static_cast<char>(byte_order()[position])});
            pending.emplace_back(to, static_cast<int>(reached.size()) - 1);
        }
    }
    return reached;
}

std::string reached_text(const std::vector<Reached>& reached, int index) {
    std::string text;
    for (; index >= 0; index = reached[index].parent) text += reached[index].byte;
    return std::string(text.rbegin(), text.rend());
}

}  // namespace morv
