#include "dfa/SetMerge.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "dfa/LabelGroups.h"
#include "dfa/SetIndex.h"

namespace morv {

namespace {

// The old states: copies of the master's states numbered from 0, then of the
// rule's numbered from base, each target raised by its own list's base.
std::vector<DState> old_states(Dfa& master, const Dfa* rule) {
    std::vector<DState> old = std::move(master.states);
    master.clear_states();
    if (!rule) return old;
    int base = static_cast<int>(old.size());
    for (const DState& source : rule->states) {
        DState copy = source;
        copy.number = static_cast<int>(old.size());
        for (LabelEntry& transition : copy.Table) transition.value += base;
        old.push_back(std::move(copy));
    }
    return old;
}

class SetBuilder {
public:
    SetBuilder(std::vector<DState> old, LabelMatch match, Dfa& master)
        : old_(std::move(old)), stamp_(old_.size(), 0), groups_(match), master_(master) {}

    void build(const std::vector<int>& start) {
        add_state(start);
        // New states wait in number order: note [state numbering].
        for (std::size_t n = 0; n < sets_.size(); ++n) make_transitions(static_cast<int>(n));
    }

private:
    const DState* old_state(int number) const {
        bool known = number >= 0 && static_cast<std::size_t>(number) < old_.size();
        return known ? &old_[static_cast<std::size_t>(number)] : nullptr;
    }

    // The final marks are those of the set's old states in set order, each number once.
    int add_state(const std::vector<int>& set) {
        int number = master_.Total_dfa++;
        DState& state = master_.append_state(number);
        for (int s : set)
            if (const DState* old = old_state(s)) state.final_state.add_all(old->final_state);
        index_.add(set, number);
        sets_.push_back(set);
        return number;
    }

    // The transitions of the set's old states, each old state once, in set
    // order and Table order: an old state named twice adds the same
    // transitions again, which join the first ones and change nothing.
    void fill_pool(const std::vector<int>& set) {
        pool_.clear();
        int token = ++token_;
        for (int s : set) {
            const DState* old = old_state(s);
            if (!old || stamp_[static_cast<std::size_t>(s)] == token) continue;
            stamp_[static_cast<std::size_t>(s)] = token;
            for (const LabelEntry& transition : old->Table) pool_.push_back(&transition);
        }
    }

    // Buckets the pool by label group, stably: members_[first_[g] ...] are
    // the transitions of group g in pool order.
    void group_pool() {
        groups_.clear();
        group_of_.clear();
        for (const LabelEntry* transition : pool_) group_of_.push_back(groups_.group_of(transition->label));
        first_.assign(static_cast<std::size_t>(groups_.size()) + 1, 0);
        for (int g : group_of_) ++first_[static_cast<std::size_t>(g) + 1];
        for (std::size_t g = 1; g < first_.size(); ++g) first_[g] += first_[g - 1];
        std::vector<int> fill(first_.begin(), first_.end() - 1);
        members_.resize(pool_.size());
        for (std::size_t i = 0; i < pool_.size(); ++i)
            members_[static_cast<std::size_t>(fill[static_cast<std::size_t>(group_of_[i])]++)] = pool_[i];
    }

    // The targets of one group, in pool order, each once.
    std::vector<int> targets_of(int group) {
        std::vector<int> targets;
        int token = ++token_;
        for (int i = first_[static_cast<std::size_t>(group)]; i < first_[static_cast<std::size_t>(group) + 1]; ++i) {
            int target = members_[static_cast<std::size_t>(i)]->value;
            if (target >= 0 && static_cast<std::size_t>(target) < stamp_.size()) {
                if (stamp_[static_cast<std::size_t>(target)] == token) continue;
                stamp_[static_cast<std::size_t>(target)] = token;
            }
            targets.push_back(target);
        }
        return targets;
    }

    void make_transitions(int n) {
        fill_pool(sets_[static_cast<std::size_t>(n)]);
        group_pool();
        for (int group = 0; group < groups_.size(); ++group) {
            std::vector<int> targets = targets_of(group);
            int t = index_.find(targets);
            if (t < 0) t = add_state(targets);
            // The first transition of the group gives the label.
            const Label& label = members_[static_cast<std::size_t>(first_[static_cast<std::size_t>(group)])]->label;
            append_entry(master_.states[static_cast<std::size_t>(n)].Table, label, t);
        }
    }

    std::vector<DState> old_;
    std::vector<int> stamp_;  // token of the last walk that met each old state
    int token_ = 0;
    LabelGroups groups_;
    Dfa& master_;
    std::vector<std::vector<int>> sets_;  // the old states of new state n, in set order
    SetIndex index_;
    std::vector<const LabelEntry*> pool_;
    std::vector<int> group_of_;
    std::vector<int> first_;
    std::vector<const LabelEntry*> members_;
};

}  // namespace

void merge_sets(Dfa& master, const Dfa* rule, LabelMatch match) {
    int base = static_cast<int>(master.states.size());
    std::vector<DState> old = old_states(master, rule);
    if (old.empty()) {
        master.append_state(0);
        master.Total_dfa = 1;
        return;
    }
    std::vector<int> start{0};
    if (rule) start.push_back(base);
    SetBuilder(std::move(old), match, master).build(start);
}

}  // namespace morv
