#include "dfa/PairMerge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morv {

bool is_pair_mergeable(const Dfa& dfa) {
    int size = static_cast<int>(dfa.states.size());
    for (int n = 0; n < size; ++n) {
        const LabelList& table = dfa.states[static_cast<std::size_t>(n)].Table;
        if (dfa.states[static_cast<std::size_t>(n)].number != n) return false;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].value < 0 || table[i].value >= size) return false;
            for (std::size_t j = i + 1; j < table.size(); ++j)
                if (table[i].label == table[j].label) return false;
        }
    }
    return size > 0;
}

namespace {

// A new state's old states: a master state, a rule state, or both; -1 for none.
struct PairKey {
    int master;
    int rule;
};

// A new state that stands for one master state alone stays in that old
// state's place with its lists, and its targets are rewritten there, so most
// of the master is renumbered without copying a label or allocating; the
// states are moved to their new places at the end. A rewritten old
// transition stays readable: its target t now stands for old state
// keys_[t].master. The other new states are made aside in extra_.
class PairBuilder {
public:
    PairBuilder(std::vector<DState>& states, const Dfa& rule)
        : states_(states), rule_(rule), rewritten_(states.size(), 0),
          single_master_(states.size(), -1), single_rule_(rule.states.size(), -1) {}

    void build() {
        keys_.reserve(states_.size() + rule_.states.size());
        pair_target(0, 0);
        // New states wait in number order: note [state numbering].
        for (std::size_t n = 0; n < keys_.size(); ++n) {
            prefetch_table(n + kPrefetchDistance);
            make_state(n);
        }
        place_states();
    }

private:
    // The old Tables lie scattered over the heap and most of the merge's
    // time is spent waiting for them: ask for those of states a little
    // ahead in the queue while the current one is made.
    static constexpr std::size_t kPrefetchDistance = 64;

    void prefetch_table(std::size_t n) const {
        if (n >= keys_.size() || keys_[n].rule >= 0) return;
        __builtin_prefetch(states_[static_cast<std::size_t>(keys_[n].master)].Table.data());
    }

    int new_state(PairKey key) {
        int number = static_cast<int>(keys_.size());
        keys_.push_back(key);
        extra_slot_.push_back(key.rule < 0 ? -1 : static_cast<int>(extra_.size()));
        if (key.rule >= 0) extra_.emplace_back();
        return number;
    }

    int master_target(int m) {
        int& number = single_master_[static_cast<std::size_t>(m)];
        if (number < 0) number = new_state(PairKey{m, -1});
        return number;
    }

    int rule_target(int r) {
        int& number = single_rule_[static_cast<std::size_t>(r)];
        if (number < 0) number = new_state(PairKey{-1, r});
        return number;
    }

    int pair_target(int m, int r) {
        std::uint64_t key = (static_cast<std::uint64_t>(static_cast<unsigned>(m)) << 32) | static_cast<unsigned>(r);
        auto [found, added] = pairs_.try_emplace(key, 0);
        if (added) found->second = new_state(PairKey{m, r});
        return found->second;
    }

    int old_target(int m, std::size_t j) const {
        int target = states_[static_cast<std::size_t>(m)].Table[j].value;
        return rewritten_[static_cast<std::size_t>(m)] ? keys_[static_cast<std::size_t>(target)].master : target;
    }

    const DState& rule_state(int r) const { return rule_.states[static_cast<std::size_t>(r)]; }

    void make_state(std::size_t n) {
        PairKey key = keys_[n];
        if (key.rule < 0) rewrite_master_state(key.master);
        else if (key.master < 0) copy_rule_state(extra_slot_[n], key.rule);
        else make_pair_state(extra_slot_[n], key);
    }

    void rewrite_master_state(int m) {
        for (LabelEntry& transition : states_[static_cast<std::size_t>(m)].Table)
            transition.value = master_target(transition.value);
        rewritten_[static_cast<std::size_t>(m)] = 1;
    }

    void copy_rule_state(int slot, int r) {
        LabelList table;
        table.reserve(rule_state(r).Table.size());
        for (const LabelEntry& transition : rule_state(r).Table)
            table.push_back(LabelEntry{transition.label, rule_target(transition.value)});
        DState& state = extra_[static_cast<std::size_t>(slot)];
        state.final_state = rule_state(r).final_state;
        state.Table = std::move(table);
    }

    // The master state's transitions first, each joined with the rule
    // state's transition on the same label, then the rule state's others.
    void make_pair_state(int slot, PairKey key) {
        const DState& master = states_[static_cast<std::size_t>(key.master)];
        const LabelList& rule_table = rule_state(key.rule).Table;
        std::vector<char> joined(rule_table.size(), 0);
        LabelList table;
        for (std::size_t j = 0; j < master.Table.size(); ++j) {
            const std::string& label = master.Table[j].label;
            std::size_t k = 0;
            while (k < rule_table.size() && rule_table[k].label != label) ++k;
            int m = old_target(key.master, j);
            int t = k < rule_table.size() ? pair_target(m, rule_table[k].value) : master_target(m);
            if (k < rule_table.size()) joined[k] = 1;
            table.push_back(LabelEntry{label, t});
        }
        for (std::size_t k = 0; k < rule_table.size(); ++k)
            if (!joined[k]) table.push_back(LabelEntry{rule_table[k].label, rule_target(rule_table[k].value)});
        LabelList marks = master.final_state;
        append_all(marks, rule_state(key.rule).final_state);
        DState& state = extra_[static_cast<std::size_t>(slot)];
        state.final_state = std::move(marks);
        state.Table = std::move(table);
    }

    // Moves each kept old state to its new number by swaps along the
    // permutation's cycles, then puts the states made aside into the places
    // left; old states that no new state stands for alone are dropped.
    void place_states() {
        std::size_t total = keys_.size();
        std::size_t room = std::max(total, states_.size());
        std::vector<int> destination = single_master_;
        destination.resize(room, -1);
        states_.resize(room);
        for (std::size_t i = 0; i < room; ++i)
            while (destination[i] >= 0 && static_cast<std::size_t>(destination[i]) != i) {
                std::size_t d = static_cast<std::size_t>(destination[i]);
                std::swap(states_[i], states_[d]);
                std::swap(destination[i], destination[d]);
            }
        for (std::size_t n = 0; n < total; ++n)
            if (extra_slot_[n] >= 0) states_[n] = std::move(extra_[static_cast<std::size_t>(extra_slot_[n])]);
        states_.resize(total);
        for (std::size_t n = 0; n < total; ++n) states_[n].number = static_cast<int>(n);
    }

    std::vector<DState>& states_;     // the master's states, rebuilt in place
    const Dfa& rule_;
    std::vector<char> rewritten_;     // old master state m's targets are new numbers
    std::vector<int> single_master_;  // new number of {m}, or -1
    std::vector<int> single_rule_;    // new number of {r}, or -1
    std::unordered_map<std::uint64_t, int> pairs_;  // new number of {m, r}
    std::vector<PairKey> keys_;       // the old states of new state n
    std::vector<int> extra_slot_;     // where in extra_ new state n is made, or -1
    std::vector<DState> extra_;
};

}  // namespace

void merge_pairs(Dfa& master, const Dfa& rule) {
    PairBuilder(master.states, rule).build();
    master.Total_dfa = static_cast<int>(master.states.size());
}

}  // namespace morv
