#include "dfa/PairMerge.h"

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

// A new state that stands for one master state alone takes over that old
// state's lists and rewrites the targets in place, so most of the master is
// renumbered without copying a label. The old transitions stay readable
// through the new state: its target t stands for old state keys_[t].master.
class PairBuilder {
public:
    PairBuilder(std::vector<DState> old, const Dfa& rule)
        : old_(std::move(old)), rule_(rule), taken_by_(old_.size(), -1),
          single_master_(old_.size(), -1), single_rule_(rule.states.size(), -1) {}

    std::vector<DState> build() {
        new_state(PairKey{0, 0});
        // New states wait in number order: note [state numbering].
        for (std::size_t n = 0; n < keys_.size(); ++n) make_state(static_cast<int>(n));
        return std::move(fresh_);
    }

private:
    int new_state(PairKey key) {
        int number = static_cast<int>(fresh_.size());
        fresh_.emplace_back();
        fresh_.back().number = number;
        keys_.push_back(key);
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

    // The old master state's lists, wherever they are now.
    const DState& master_state(int m) const {
        int taker = taken_by_[static_cast<std::size_t>(m)];
        return taker < 0 ? old_[static_cast<std::size_t>(m)] : fresh_[static_cast<std::size_t>(taker)];
    }

    int old_target(int m, std::size_t j) const {
        int target = master_state(m).Table[j].value;
        bool taken = taken_by_[static_cast<std::size_t>(m)] >= 0;
        return taken ? keys_[static_cast<std::size_t>(target)].master : target;
    }

    const DState& rule_state(int r) const { return rule_.states[static_cast<std::size_t>(r)]; }

    void make_state(int n) {
        PairKey key = keys_[static_cast<std::size_t>(n)];
        if (key.rule < 0) take_master_state(n, key.master);
        else if (key.master < 0) copy_rule_state(n, key.rule);
        else make_pair_state(n, key);
    }

    void take_master_state(int n, int m) {
        DState& old = old_[static_cast<std::size_t>(m)];
        fresh_[static_cast<std::size_t>(n)].final_state = std::move(old.final_state);
        LabelList table = std::move(old.Table);
        for (LabelEntry& transition : table) transition.value = master_target(transition.value);
        fresh_[static_cast<std::size_t>(n)].Table = std::move(table);
        taken_by_[static_cast<std::size_t>(m)] = n;
    }

    void copy_rule_state(int n, int r) {
        LabelList table;
        table.reserve(rule_state(r).Table.size());
        for (const LabelEntry& transition : rule_state(r).Table)
            table.push_back(LabelEntry{transition.label, rule_target(transition.value)});
        DState& state = fresh_[static_cast<std::size_t>(n)];
        state.final_state = rule_state(r).final_state;
        state.Table = std::move(table);
    }

    // The master state's transitions first, each joined with the rule
    // state's transition on the same label, then the rule state's others.
    void make_pair_state(int n, PairKey key) {
        const LabelList& rule_table = rule_state(key.rule).Table;
        std::vector<char> joined(rule_table.size(), 0);
        LabelList table;
        for (std::size_t j = 0; j < master_state(key.master).Table.size(); ++j) {
            const std::string& label = master_state(key.master).Table[j].label;
            std::size_t k = 0;
            while (k < rule_table.size() && rule_table[k].label != label) ++k;
            int m = old_target(key.master, j);
            int t = k < rule_table.size() ? pair_target(m, rule_table[k].value) : master_target(m);
            if (k < rule_table.size()) joined[k] = 1;
            // new_state may have moved fresh_: read the label again.
            table.push_back(LabelEntry{master_state(key.master).Table[j].label, t});
        }
        for (std::size_t k = 0; k < rule_table.size(); ++k)
            if (!joined[k]) table.push_back(LabelEntry{rule_table[k].label, rule_target(rule_table[k].value)});
        LabelList marks = master_state(key.master).final_state;
        append_all(marks, rule_state(key.rule).final_state);
        DState& state = fresh_[static_cast<std::size_t>(n)];
        state.final_state = std::move(marks);
        state.Table = std::move(table);
    }

    std::vector<DState> old_;
    const Dfa& rule_;
    std::vector<int> taken_by_;       // the new state holding old master state m's lists, or -1
    std::vector<int> single_master_;  // new number of {m}, or -1
    std::vector<int> single_rule_;    // new number of {r}, or -1
    std::unordered_map<std::uint64_t, int> pairs_;  // new number of {m, r}
    std::vector<PairKey> keys_;       // the old states of new state n
    std::vector<DState> fresh_;
};

}  // namespace

void merge_pairs(Dfa& master, const Dfa& rule) {
    std::vector<DState> old = std::move(master.states);
    master.clear_states();
    master.states = PairBuilder(std::move(old), rule).build();
    master.Total_dfa = static_cast<int>(master.states.size());
}

}  // namespace morv
