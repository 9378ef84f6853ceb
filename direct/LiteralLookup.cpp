#include "direct/LiteralLookup.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "base/LetterCase.h"

namespace morv {

namespace {

// How many transitions lead into each state; under _NO_CASE a lower-case
// letter follows its capital and counts once with it.
std::vector<int> ways_in(const std::vector<ByteState>& states, bool no_case) {
    std::vector<int> count(states.size(), 0);
    for (const ByteState& state : states)
        for (int c = 0; c < 256; ++c)
            if (state.next[c] >= 0 && !(no_case && c >= 'a' && c <= 'z')) ++count[state.next[c]];
    return count;
}

// The state that the literal's text alone reaches, on a path that no other
// text shares (every state on it but the start has one way in, and no way
// leads back to the start), or -1.
int own_state(const std::vector<ByteState>& states, const std::vector<int>& ways, const std::string& text) {
    if (text.empty() || ways[0] != 0) return -1;
    int s = 0;
    for (char c : text) {
        s = states[s].next[static_cast<unsigned char>(c)];
        if (s <= 0 || ways[s] != 1) return -1;
    }
    return s;
}

// The states with the same rule and the same transitions into the same
// groups become one (partition refinement from the rules); returns the group
// of each state.
std::vector<int> equal_states(const std::vector<ByteState>& states, int& groups) {
    std::vector<int> group(states.size());
    std::map<int, int> by_rule;
    for (std::size_t s = 0; s < states.size(); ++s)
        group[s] = by_rule.emplace(states[s].rule, static_cast<int>(by_rule.size())).first->second;
    groups = static_cast<int>(by_rule.size());
    for (;;) {
        std::map<std::vector<int>, int> by_shape;
        std::vector<int> next(states.size());
        for (std::size_t s = 0; s < states.size(); ++s) {
            std::vector<int> shape(257);
            shape[0] = group[s];
            for (int c = 0; c < 256; ++c) shape[c + 1] = states[s].next[c] < 0 ? -1 : group[states[s].next[c]];
            next[s] = by_shape.emplace(std::move(shape), static_cast<int>(by_shape.size())).first->second;
        }
        const int found = static_cast<int>(by_shape.size());
        group.swap(next);
        if (found == groups) return group;
        groups = found;
    }
}

// The automaton of the groups, numbered depth first from the start state's.
std::vector<ByteState> joined(const std::vector<ByteState>& states, const std::vector<int>& group, int groups) {
    std::vector<int> first(groups, -1);
    for (std::size_t s = 0; s < states.size(); ++s)
        if (first[group[s]] < 0) first[group[s]] = static_cast<int>(s);
    const int start = group[0];
    // Group numbers with the start state's first.
    auto renamed = [start](int g) { return g == start ? 0 : g < start ? g + 1 : g; };
    std::vector<int> member(groups);
    for (int g = 0; g < groups; ++g) member[renamed(g)] = first[g];
    std::vector<int> order = depth_first(groups, [&](int g, int c) {
        int to = states[member[g]].next[c];
        return to < 0 ? -1 : renamed(group[to]);
    });
    std::vector<int> code(groups);
    for (int k = 0; k < groups; ++k) code[order[k]] = k;
    std::vector<ByteState> result(groups);
    for (int k = 0; k < groups; ++k) {
        const ByteState& old = states[member[order[k]]];
        ByteState& state = result[k];
        state.rule = old.rule;
        state.exits = old.exits;
        state.marks = old.marks;
        for (int c = 0; c < 256; ++c) state.next[c] = old.next[c] < 0 ? -1 : code[renamed(group[old.next[c]])];
    }
    mark_line_feeds(result);
    return result;
}

// The hash of morv_look_up: the rule, the length, the first and last byte.
std::uint32_t literal_hash(const std::string& text, int after) {
    const auto byte = [&text](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(text[k]));
    };
    std::uint32_t hash = static_cast<std::uint32_t>(after) * 2654435761u ^
                         static_cast<std::uint32_t>(text.size()) * 2246822519u ^ byte(0) * 3266489917u ^
                         byte(text.size() - 1) * 668265263u;
    return hash ^ hash >> 15;
}

std::string c_text(const std::string& text) {
    static const char digits[] = "01234567";
    std::string quoted = "\"";
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            quoted += ch;
        } else {
            quoted += '\\';
            quoted += digits[c >> 6];
            quoted += digits[(c >> 3) & 7];
            quoted += digits[c & 7];
        }
    }
    return quoted + "\"";
}

}  // namespace

LiteralSplit take_out_literals(const std::vector<ByteState>& states, const std::vector<std::string>& literal_texts,
                               const std::vector<char>& quiet, bool no_case) {
    LiteralSplit split;
    const std::vector<int> ways = ways_in(states, no_case);
    std::vector<int> marked(literal_texts.size(), 0);
    for (const ByteState& state : states)
        for (int rule : state.marks)
            if (static_cast<std::size_t>(rule) < marked.size()) ++marked[rule];
    std::vector<ByteState> kept = states;
    for (std::size_t rule = 1; rule < literal_texts.size(); ++rule) {
        std::string text;
        for (char c : literal_texts[rule]) text += fold_letter(c, no_case);
        const int s = own_state(states, ways, text);
        if (s < 0 || marked[rule] != 1) continue;
        // The marks the automaton has, not those a literal of the same text taken out before left: only the
        // first rule of a state can leave it, and the next one then takes its texts.
        const std::vector<int>& marks = states[s].marks;
        if (marks.size() < 2 || marks[0] != static_cast<int>(rule)) continue;
        const int after = marks[1];
        if (static_cast<std::size_t>(after) < quiet.size() && quiet[after]) continue;
        ByteState& state = kept[s];
        state.marks.erase(state.marks.begin());
        state.rule = after;
        split.literals.push_back({text, static_cast<int>(rule), after});
    }
    if (split.literals.empty()) {
        split.states = std::move(kept);  // as given: nothing was taken out
        return split;
    }
    int groups = 0;
    const std::vector<int> group = equal_states(kept, groups);
    split.states = joined(kept, group, groups);
    return split;
}

std::string literal_table(const std::vector<TakenLiteral>& literals, const std::vector<unsigned>& info, bool no_case) {
    if (literals.empty()) return std::string();
    std::size_t size = 16;
    while (size < 2 * literals.size()) size *= 2;
    std::vector<int> slot(size, -1);
    for (std::size_t k = 0; k < literals.size(); ++k) {
        std::size_t at = literal_hash(literals[k].text, literals[k].after) & (size - 1);
        while (slot[at] >= 0) at = (at + 1) & (size - 1);
        slot[at] = static_cast<int>(k);
    }
    std::size_t longest = 0;
    for (const TakenLiteral& literal : literals) longest = std::max(longest, literal.text.size());
    std::string text = "#define MORV_LITERAL_MASK " + std::to_string(size - 1) + "u\n#define MORV_FOLD_LITERALS " +
                       (no_case ? "1" : "0") + "\n#define MORV_LITERAL_LONGEST " + std::to_string(longest) +
                       "u\nstatic const struct morv_literal morv_literals[] = {\n";
    for (int k : slot) {
        if (k < 0) {
            text += "{0, 0, 0, 0},\n";
            continue;
        }
        const TakenLiteral& literal = literals[k];
        text += "{" + std::to_string(literal.text.size()) + ", " + std::to_string(literal.after) + ", " +
                c_text(literal.text) + ", " + std::to_string(info[literal.rule]) + "u},\n";
    }
    return text + "};\n";
}

}  // namespace morv
