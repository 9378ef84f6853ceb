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
        for (std::size_t k = 0; k < copy.Table.size(); ++k) copy.Table.set_value(k, copy.Table.value(k) + base);
        old.push_back(std::move(copy));
    }
    return old;
}

class SetBuilder {
public:
    SetBuilder(std::vector<DState> old, LabelMatch match, Dfa& master)
        : old_(std::move(old)), stamp_(old_.size(), 0), groups_(match), master_(master) {}

    bool build(const std::vector<int>& start, int state_limit) {
        add_state(start.data(), start.size());
        // New states wait in number order: note [state numbering].
        for (std::size_t n = 0; n < set_ends_.size(); ++n) {
            if (state_limit > 0 && master_.Total_dfa > state_limit) return false;
            make_transitions(n);
        }
        return true;
    }

private:
    const DState* old_state(int number) const {
        bool known = number >= 0 && static_cast<std::size_t>(number) < old_.size();
        return known ? &old_[static_cast<std::size_t>(number)] : nullptr;
    }

    // The final marks are those of the set's old states in set order, each number once.
    int add_state(const int* set, std::size_t size) {
        int number = master_.Total_dfa++;
        DState& state = master_.append_state(number);
        for (std::size_t i = 0; i < size; ++i)
            if (const DState* old = old_state(set[i])) state.final_state.add_all(old->final_state);
        index_.add(set, size, number);
        set_members_.insert(set_members_.end(), set, set + size);
        set_ends_.push_back(set_members_.size());
        return number;
    }

    // The transitions of the set's old states, each old state once, in set
    // order and Table order, grouped by label: an old state named twice adds
    // the same transitions again, which join the first ones and change
    // nothing. Group g starts at pool entry heads_[g] and goes on along next_,
    // in pool order; its first transition gives the label.
    void group_transitions(std::size_t n) {
        groups_.clear();
        const std::size_t pool = collect_tables(n);
        // Room for the whole pool, so that the loop below only stores.
        if (values_.size() < pool) {
            values_.resize(pool);
            next_.resize(pool);
            heads_.resize(pool);
            tails_.resize(pool);
            labels_.resize(pool);
            group_bytes_.resize(pool);
            group_targets_.resize(pool);
        }
        int entry = 0;
        group_count_ = 0;
        all_bytes_ = true;
        for (const LabelList* table : tables_)
            table->visit_values([&](const auto* values) { group_table(*table, values, entry); });
    }

    // The transitions of one table into the groups, from pool entry entry on.
    template <typename Value>
    void group_table(const LabelList& table, const Value* values, int& entry) {
        const unsigned char* bytes = table.bytes();
        for (std::size_t k = 0; k < table.size(); ++k, ++entry) {
            const std::size_t g =
                static_cast<std::size_t>(bytes ? groups_.group_of_byte(bytes[k]) : groups_.group_of(table.label(k)));
            values_[static_cast<std::size_t>(entry)] = values[k];
            next_[static_cast<std::size_t>(entry)] = -1;
            if (g == group_count_) {
                heads_[g] = entry;
                tails_[g] = entry;
                labels_[g] = LabelSource{&table, k};
                if (bytes) group_bytes_[g] = bytes[k];
                else if (table.is_byte(k)) group_bytes_[g] = table.byte(k);
                else all_bytes_ = false;
                ++group_count_;
            } else {
                next_[static_cast<std::size_t>(tails_[g])] = entry;
                tails_[g] = entry;
            }
        }
    }

    // The Tables of set n's distinct old states into tables_, in set order;
    // returns their number of transitions.
    std::size_t collect_tables(std::size_t n) {
        tables_.clear();
        std::size_t pool = 0;
        int token = ++token_;
        const std::size_t first = n == 0 ? 0 : set_ends_[n - 1];
        for (std::size_t i = first; i < set_ends_[n]; ++i) {
            const int s = set_members_[i];
            const DState* old = old_state(s);
            if (!old || stamp_[static_cast<std::size_t>(s)] == token) continue;
            stamp_[static_cast<std::size_t>(s)] = token;
            tables_.push_back(&old->Table);
            pool += old->Table.size();
        }
        return pool;
    }

    // The number of the state for the targets of one group, in pool order,
    // each once; a new state when no state has them yet.
    int target_state(std::size_t group) {
        int entry = heads_[group];
        if (next_[static_cast<std::size_t>(entry)] < 0) {
            const int target = values_[static_cast<std::size_t>(entry)];
            const int t = index_.find(&target, 1);
            return t >= 0 ? t : add_state(&target, 1);
        }
        std::vector<int>& targets = targets_;
        targets.clear();
        int token = ++token_;
        for (; entry >= 0; entry = next_[static_cast<std::size_t>(entry)]) {
            int target = values_[static_cast<std::size_t>(entry)];
            if (target >= 0 && static_cast<std::size_t>(target) < stamp_.size()) {
                if (stamp_[static_cast<std::size_t>(target)] == token) continue;
                stamp_[static_cast<std::size_t>(target)] = token;
            }
            targets.push_back(target);
        }
        const int t = index_.find(targets);
        return t >= 0 ? t : add_state(targets.data(), targets.size());
    }

    void make_transitions(std::size_t n) {
        group_transitions(n);
        if (all_bytes_) {
            // Every group's label is one byte: the list is made in one piece.
            for (std::size_t group = 0; group < group_count_; ++group) group_targets_[group] = target_state(group);
            master_.states[n].Table = LabelList::of_bytes(group_bytes_.data(), group_targets_.data(), group_count_);
            return;
        }
        LabelList table;
        table.reserve(group_count_);
        for (std::size_t group = 0; group < group_count_; ++group) {
            const int t = target_state(group);
            const LabelSource& source = labels_[group];
            table.push_back(source.list->label(source.at), t);
        }
        master_.states[n].Table = std::move(table);
    }

    std::vector<DState> old_;
    std::vector<int> stamp_;  // token of the last walk that met each old state
    int token_ = 0;
    LabelGroups groups_;
    Dfa& master_;
    // The old states of new state n, in set order: set_members_ from
    // set_ends_[n - 1] (0 for n = 0) to set_ends_[n].
    std::vector<int> set_members_;
    std::vector<std::size_t> set_ends_;
    std::vector<int> targets_;
    SetIndex index_;
    // The grouped transitions of the state being made (group_transitions).
    std::vector<int> heads_;
    std::vector<int> tails_;
    struct LabelSource {
        const LabelList* list;  // an old state's Table
        std::size_t at;
    };
    // Sized to the largest pool so far; the first group_count_ places count.
    std::vector<const LabelList*> tables_;  // the Tables of the set's distinct old states
    std::size_t group_count_ = 0;
    bool all_bytes_ = true;                   // every group's first label is one byte,
    std::vector<unsigned char> group_bytes_;  // which is this
    std::vector<int> group_targets_;          // the target of each group, when all are bytes
    std::vector<LabelSource> labels_;         // where each group's first transition is
    std::vector<int> values_;
    std::vector<int> next_;
};

}  // namespace

bool merge_sets(Dfa& master, const Dfa* rule, LabelMatch match, int state_limit) {
    int base = static_cast<int>(master.states.size());
    std::vector<DState> old = old_states(master, rule);
    if (old.empty()) {
        master.append_state(0);
        master.Total_dfa = 1;
        return true;
    }
    std::vector<int> start{0};
    if (rule) start.push_back(base);
    return SetBuilder(std::move(old), match, master).build(start, state_limit);
}

}  // namespace morv
