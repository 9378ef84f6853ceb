#include "dfa/GrowingMaster.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morv {

namespace {

// Where a label stands in a rule state's Table. A large state (an identifier
// body has 63 labels) gets a table by byte the first time it is looked into;
// a small one, and a label of more than one byte, is scanned. A rule
// automaton holds each label once per state.
class RuleLabels {
public:
    explicit RuleLabels(const Dfa& rule) : rule_(rule), by_byte_(rule.states.size()) {}

    // The index of label in rule state r's Table, or the Table's size.
    std::size_t find(int r, const Label& label) {
        const LabelList& table = rule_.states[static_cast<std::size_t>(r)].Table;
        if (table.size() <= kScanned || !label.is_byte()) return scan(table, label);
        std::vector<int>& index = by_byte_[static_cast<std::size_t>(r)];
        if (index.empty()) {
            index.assign(256, -1);
            for (std::size_t k = table.size(); k-- > 0;)
                if (table.label(k).is_byte()) index[table.label(k).byte()] = static_cast<int>(k);
        }
        int k = index[label.byte()];
        return k < 0 ? table.size() : static_cast<std::size_t>(k);
    }

private:
    static constexpr std::size_t kScanned = 8;

    static std::size_t scan(const LabelList& table, const Label& label) {
        std::size_t k = 0;
        while (k < table.size() && table.label(k) != label) ++k;
        return k;
    }

    const Dfa& rule_;
    std::vector<std::vector<int>> by_byte_;
};

// The states one merge adds to the master: a state for each (master state,
// rule state) pair the merge meets and a copy of each rule state it meets
// alone, each made once, numbered behind the master's states, and given its
// transitions and marks when taken from the queue, first in, first out.
class AddedStates {
public:
    AddedStates(std::vector<DState>& states, const Dfa& rule)
        : states_(states), rule_(rule), labels_(rule), rule_copy_(rule.states.size(), -1) {}

    int pair_state(int m, int r) {
        std::uint64_t key = (static_cast<std::uint64_t>(static_cast<unsigned>(m)) << 32) | static_cast<unsigned>(r);
        auto [found, added] = pairs_.try_emplace(key, 0);
        if (added) {
            found->second = add_state();
            queue_.push_back(Pending{found->second, m, r});
            joined_.push_back(m);
        }
        return found->second;
    }

    int rule_copy_state(int r) {
        int& number = rule_copy_[static_cast<std::size_t>(r)];
        if (number < 0) {
            number = add_state();
            queue_.push_back(Pending{number, -1, r});
        }
        return number;
    }

    void fill_queued() {
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            Pending p = queue_[next];
            if (p.master < 0) fill_rule_copy(p);
            else fill_pair(p);
        }
    }

    // The old states that some pair stands for, in the order the pairs were made.
    const std::vector<int>& joined_master_states() const { return joined_; }

private:
    struct Pending {
        int number, master, rule;
    };

    int add_state() {
        int number = static_cast<int>(states_.size());
        states_.emplace_back();
        states_.back().number = number;
        return number;
    }

    void fill_rule_copy(const Pending& p) {
        const DState& source = rule_.states[static_cast<std::size_t>(p.rule)];
        LabelList table;
        table.reserve(source.Table.size());
        for (std::size_t k = 0; k < source.Table.size(); ++k)
            table.push_back(source.Table.label(k), rule_copy_state(source.Table.value(k)));
        DState& state = states_[static_cast<std::size_t>(p.number)];
        state.final_state = source.final_state;
        state.Table = std::move(table);
    }

    // The master state's transitions first, in order, each joined with the
    // rule state's transition on the same label; then the rule state's others.
    void fill_pair(const Pending& p) {
        const LabelList& rule_table = rule_.states[static_cast<std::size_t>(p.rule)].Table;
        std::vector<char>& joined = joined_rule_;
        joined.assign(rule_table.size(), 0);
        const std::size_t master_size = states_[static_cast<std::size_t>(p.master)].Table.size();
        LabelList table;
        table.reserve(master_size + rule_table.size());
        for (std::size_t j = 0; j < master_size; ++j) {
            // Re-read each time: adding states may move the vector.
            const LabelList& master_table = states_[static_cast<std::size_t>(p.master)].Table;
            Label label = master_table.label(j);
            int target = master_table.value(j);
            std::size_t k = labels_.find(p.rule, label);
            if (k < rule_table.size()) {
                joined[k] = 1;
                target = pair_state(target, rule_table.value(k));
            }
            table.push_back(label, target);
        }
        for (std::size_t k = 0; k < rule_table.size(); ++k)
            if (!joined[k]) table.push_back(rule_table.label(k), rule_copy_state(rule_table.value(k)));
        FinalMarks marks = states_[static_cast<std::size_t>(p.master)].final_state;
        marks.add_all(rule_.states[static_cast<std::size_t>(p.rule)].final_state);
        DState& state = states_[static_cast<std::size_t>(p.number)];
        state.final_state = std::move(marks);
        state.Table = std::move(table);
    }

    std::vector<DState>& states_;
    const Dfa& rule_;
    RuleLabels labels_;
    std::vector<int> rule_copy_;
    std::unordered_map<std::uint64_t, int> pairs_;
    std::vector<Pending> queue_;  // taken first in, first out by fill_queued
    std::vector<int> joined_;
    std::vector<char> joined_rule_;  // scratch of fill_pair
};

}  // namespace

void GrowingMaster::merge(const Dfa& rule) {
    if (rule.states.empty()) return;
    if (dfa_.states.empty()) {
        // The first merge gives the rule automaton itself (its start state
        // stands for the start set {0, 0}, whose marks are the state's own).
        dfa_.states = rule.states;
        start_ = 0;
        progress_.reset(dfa_.states);
    } else {
        int first_new = static_cast<int>(dfa_.states.size());
        AddedStates added(dfa_.states, rule);
        start_ = added.pair_state(start_, 0);
        added.fill_queued();
        progress_.update(dfa_.states, first_new, added.joined_master_states());
        // A state out of reach stays only as a number: its lists go, so the
        // master's memory follows the states still reached.
        lost_.resize(dfa_.states.size(), 0);
        for (int lost : progress_.lost()) {
            dfa_.states[static_cast<std::size_t>(lost)] = DState{lost, {}, {}};
            lost_[static_cast<std::size_t>(lost)] = 1;
        }
    }
    dfa_.Total_dfa = static_cast<int>(dfa_.states.size());
}

// The states still reached, renumbered: the start state 0, then the others
// in number order, in a vector of their size. The numbers reach no table
// (note [deferred numbering]); dropping the lost states and the vector's spare
// room keeps them out of the memory the reorganisation adds to.
Dfa GrowingMaster::take() {
    std::vector<DState>& states = dfa_.states;
    lost_.resize(states.size(), 0);
    std::vector<int> new_number(states.size(), -1);
    int count = 0;
    if (!states.empty()) new_number[static_cast<std::size_t>(start_)] = count++;
    for (std::size_t n = 0; n < states.size(); ++n)
        if (!lost_[n] && n != static_cast<std::size_t>(start_)) new_number[n] = count++;
    Dfa taken;
    taken.states.resize(static_cast<std::size_t>(count));
    for (std::size_t n = 0; n < states.size(); ++n) {
        if (new_number[n] < 0) continue;
        DState& state = taken.states[static_cast<std::size_t>(new_number[n])];
        state = std::move(states[n]);
        state.number = new_number[n];
        for (std::size_t k = 0; k < state.Table.size(); ++k)
            state.Table.set_value(k, new_number[static_cast<std::size_t>(state.Table.value(k))]);
    }
    taken.Total_dfa = count;
    dfa_ = Dfa();
    start_ = 0;
    lost_.clear();
    progress_ = ProgressCount();
    return taken;
}

}  // namespace morv
