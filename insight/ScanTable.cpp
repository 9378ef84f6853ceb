#include "insight/ScanTable.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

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
// visited in byte_order(), without the letters a to z under folding: they go
// where their upper case goes. The targets wait in the slot of their byte's
// place in byte_order(), and a bit per place says which slots are taken, so
// that no state's transitions are sorted.
class OrderedExits {
public:
    explicit OrderedExits(bool no_case) : no_case_(no_case), order_(byte_order().data()) {
        for (int i = 0; i < 256; ++i) place_[order_[i]] = static_cast<unsigned char>(i);
    }

    // Calls visit(byte, target) for each exit of the state in byte_order().
    template <typename Visit>
    void visit(const DState& state, Visit&& visit) {
        const LabelList& table = state.Table;
        table.visit_values([&](const auto* values) { take(table, values); });
        for (unsigned word = 0; word < 4; ++word) {
            for (std::uint64_t bits = taken_[word]; bits != 0; bits &= bits - 1) {
                const unsigned place = word * 64 + static_cast<unsigned>(__builtin_ctzll(bits));
                visit(order_[place], target_[place]);
            }
            taken_[word] = 0;
        }
    }

private:
    // Each byte's first target into its place.
    template <typename Value>
    void take(const LabelList& table, const Value* values) {
        const unsigned char* bytes = table.bytes();
        for (std::size_t k = 0; k < table.size(); ++k) {
            const int byte = bytes ? bytes[k] : byte_of(table, k);
            if (no_case_ && is_lower(byte)) continue;
            const unsigned place = place_[byte];
            const std::uint64_t bit = std::uint64_t{1} << (place % 64);
            if (taken_[place / 64] & bit) continue;
            taken_[place / 64] |= bit;
            target_[place] = values[k];
        }
    }

    static int byte_of(const LabelList& table, std::size_t k) {
        return table.is_byte(k) ? table.byte(k) : symbolCode(table.label(k)) & 0xff;
    }

    bool no_case_;
    const unsigned char* order_;
    unsigned char place_[256];
    std::uint64_t taken_[4] = {0, 0, 0, 0};
    int target_[256];
};

}  // namespace

// Breadth-first from the start state, bytes tried in byte_order(): the first
// text to reach a state is a shortest one, and the first of its length. The
// list of states reached is the queue: entry i is left after the start state
// (i = -1) and the entries before it.
std::vector<Reached> reach(const Dfa& automaton, bool no_case) {
    std::vector<Reached> reached;
    if (automaton.states.empty()) return reached;
    std::vector<char> seen(automaton.states.size(), 0);
    OrderedExits exits(no_case);
    for (int index = -1; index < static_cast<int>(reached.size()); ++index) {
        const int state = index < 0 ? 0 : reached[static_cast<std::size_t>(index)].state;
        exits.visit(automaton.states[static_cast<std::size_t>(state)], [&](unsigned char byte, int to) {
            if (seen[static_cast<std::size_t>(to)]) return;
            seen[static_cast<std::size_t>(to)] = 1;
            reached.push_back(Reached{to, index, static_cast<char>(byte)});
        });
    }
    return reached;
}

std::string reached_text(const std::vector<Reached>& reached, int index) {
    std::string text;
    for (; index >= 0; index = reached[index].parent) text += reached[index].byte;
    return std::string(text.rbegin(), text.rend());
}

}  // namespace morv
